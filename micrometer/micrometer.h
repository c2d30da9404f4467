#pragma once
// The Micrometer module: the reading state of the 0-1 inch micrometer, the
// readout of every tick (sleeve band, thimble thousandths and their sum) and
// the button states at the two ends of the travel and between them.
//
// One tick of the window runs, in this order: the pictures and lines move,
// one readout (ReadoutCloseTick or ReadoutOpenTick), one step of the thimble
// face (frmMicrometer::DrawThimbleBack / DrawThimbleForward), then the
// window's end-of-travel tests.
#include <QString>

class frmMicrometer;

// ---- Reading state -----------------------------------------------------------
// The reading in thousandths of an inch, 0 to 1000. It has no meaning until
// the first closing tick after the window's load restarts it at 999; it holds
// 0 again once the top of travel (1000) has been reached.
extern int MicrometerPosition;
// Thimble reading (0..24 thousandths) of the tick being shown; the window's
// closing sets it to 0.
extern int ThimbleIndex;
// Thimble readings the next closing and the next opening tick will show.
extern int PrevThimbleIndex;
extern int NextThimbleIndex;
// 10: at the top of travel, the next closing tick restarts the reading at
// 0.999; 0: the restart happened in this tick (the sleeve update does not
// step); 1: ordinary turning.
extern int RestartFromOpen;
// Direction of the last tick; both false after the window's load.
extern bool TurningOpen;
extern bool TurningClosed;
// The thimble graduation on the reading line (0..24): the face drawn.
extern int ThimbleDrawState;

// Every value above back to its start value (0, false).
void ResetMicrometerState();

// ---- Travel -----------------------------------------------------------------
// The thimble picture's Left in twips: 3 twips a thousandth.
inline constexpr int kClosedEndLeft = 3660;
inline constexpr int kOpenEndLeft = 6660;
inline constexpr int kTicksPerTurn = 25;  // one thimble revolution, 0.025 inch

// ---- Text forms -------------------------------------------------------------
// Thousandths with three decimals: 24 -> "0.024", 975 -> "0.975", 1000 -> "1.000".
QString ThousandthsText(int thousandths);
// Shortest decimal form: 975 -> "0.975", 540 -> "0.54", 500 -> "0.5", 0 -> "0".
QString ShortestText(int thousandths);
// The number a readout shows, in thousandths ("0.975", "0.54", "1" ...).
int ReadoutThousandths(const QString& text);
// The sleeve band text of a reading (0..999): its 0.025-inch band.
QString SleeveBandText(int thousandths);

// ---- Readouts ---------------------------------------------------------------
// One closing tick of the readouts; stops continuous closing (Timer1) at the
// closed end.
void ReadoutCloseTick(frmMicrometer& w);
// One opening tick of the readouts.
void ReadoutOpenTick(frmMicrometer& w);
// Steps the reading, shows its sleeve band, and handles the top of travel.
void UpdateSleeveReading(frmMicrometer& w);

// What the four readouts show at the open end: sleeve "1.000", thimble and
// knob "0.000", total "1.000", so the two readings add up to the total.
void ShowOpenEndReadouts(frmMicrometer& w);
// What the four readouts show at the closed end: "0.000" everywhere.
void ShowClosedEndReadouts(frmMicrometer& w);

// ---- Button states ------------------------------------------------------------
// "<", "<<  &Start", ">", "S&tart  >>" (in this order); "&Measurement" is never
// disabled.
void SetButtonsClosedEnd(frmMicrometer& w);  // off, off, on, on
void SetButtonsOpenEnd(frmMicrometer& w);    // on, on, off, off
void SetButtonsMidTravel(frmMicrometer& w);  // on, on, on, on
