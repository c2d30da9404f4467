#pragma once
// The micrometer's pictures, painted in code at 15 twips to the pixel on the
// window's background colour, as a 24-bit picture would show them.
#include <QPixmap>

#include <cstdint>

namespace micrometer_pictures {

inline constexpr std::uint32_t kBackground = 0xE7E3E7;  // the window's face
inline constexpr std::uint32_t kFrameBlue = 0x844100;

// The sleeve (222 x 79): a grey barrel, its index line at rows 36-37, long
// marks every 20 pixels (0.1 inch) and medium ones between them above it,
// short marks every 5 pixels (0.025 inch) below it; the 0 mark at pixel 9,
// the 1.000 mark at pixel 209.
QPixmap sleeve();
inline constexpr int kSleeveZeroMark = 9;
inline constexpr int kSleeveMarkStep = 5;
inline constexpr int kSleeveIndexRow = 36;

// The thimble (230 x 121): a grey cylinder with a bevelled left end, where
// the graduations lie, and the ratchet knob stub at its right.
QPixmap thimble();

// The frame (148 x 211): a U in dark blue with the anvil (a light cylinder,
// its face at pixel 41) on its left arm and the sleeve mount on its right.
QPixmap frame();
inline constexpr int kAnvilFace = 41;

// The spindle (135 x 23): a light rod with a dark outline, its measuring face
// at the left.
QPixmap spindle();

}  // namespace micrometer_pictures
