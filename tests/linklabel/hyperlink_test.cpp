// The HyperLink control: stored form, drawing state, hover, mouse, keys,
// focus, pointers, the members a container finds by name, OpenTarget and the
// about box.
#include "linklabel/about_box.h"
#include "linklabel/cursors.h"
#include "linklabel/hyperlink.h"
#include "linklabel/property_bag.h"
#include "linklabel/shell.h"
#include "temp_root.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using navlet::HyperLink;

namespace {

// Records the names asked for and written, in order.
class RecordingBag : public navlet::MapPropertyBag {
 public:
  using MapPropertyBag::MapPropertyBag;
  QVariant ReadProperty(const QString& name, const QVariant& def) override {
    reads.append(name);
    return MapPropertyBag::ReadProperty(name, def);
  }
  QStringList reads;
};

// A container window with one link in it, as a program window holds it.
struct Fixture {
  QWidget window;
  HyperLink* link;
  explicit Fixture(const QVariantMap& stored = {}) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(12);
    window.setFont(f);
    window.resize(400, 200);
    link = new HyperLink(&window);
    link->setObjectName("HyperLink1");
    link->ReadProperties(stored);
    window.show();
  }
  void send(QEvent::Type type, Qt::MouseButton button, QPointF pos = {5, 5},
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, pos, link->mapToGlobal(pos), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, mods);
    QApplication::sendEvent(link, &e);
  }
  void move(QPointF pos) {
    QMouseEvent e(QEvent::MouseMove, pos, link->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &e);
  }
  void enter() {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(link, &e);
  }
  void leave() {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(link, &e);
  }
};

const QColor kRed(255, 0, 0);    // &HFF
const QColor kBlue(0, 0, 255);   // &HFF0000
const QColor kGreen(0, 192, 0);  // &HC000

QVariantMap styled(bool useHover, bool underline) {
  return {{"Caption", "Tavorin Admin Guide"}, {"ForeColor", 0xFFu},        {"HoverForeColor", 0xFF0000u},
          {"BackColor", 0xFFFFFFu},           {"UseHoverForeColor", useHover}, {"UnderlineOnHover", underline}};
}

}  // namespace

// ---- Stored form ---------------------------------------------------------------

TEST(HyperLinkStoredForm, NewControlTakesTheContainersNameFontAndColours) {
  QWidget window;
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPointSize(14);
  window.setFont(f);
  HyperLink link(&window);
  link.setObjectName("HyperLink7");
  link.InitProperties();
  EXPECT_EQ(link.Caption(), "HyperLink7");
  EXPECT_EQ(link.Target(), "");
  EXPECT_TRUE(link.AutoSize());
  EXPECT_TRUE(link.LinkAvailable());
  EXPECT_EQ(link.HoverForeColor(), 0xFF0000u);
  EXPECT_EQ(link.Font().family(), "Liberation Serif");
  EXPECT_EQ(link.Font().pointSize(), 14);
  // The container's colours: its face and text colour, whatever its palette says.
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor(1, 2, 3));
  pal.setColor(QPalette::WindowText, QColor(4, 5, 6));
  window.setPalette(pal);
  window.show();
  EXPECT_EQ(link.faceBackColor(), QColor(1, 2, 3));
  EXPECT_EQ(link.faceTextColor(), QColor(4, 5, 6));
  // Sized to its caption at Show.
  const QFontMetrics fm(f);
  EXPECT_EQ(link.width(), fm.horizontalAdvance("HyperLink7") + 8);
}

TEST(HyperLinkStoredForm, ReadsEveryValueInOrderWithDefaultsAndWritesAllTen) {
  QWidget window;
  HyperLink link(&window);
  link.setObjectName("HyperLink2");
  QSignalSpy changes(&link, &HyperLink::PropertyChanged);

  RecordingBag empty;
  link.ReadProperties(empty);
  EXPECT_EQ(empty.reads, (QStringList{"Caption", "Target", "AutoSize", "LinkAvailable", "Font", "BackColor",
                                      "ForeColor", "UseHoverForeColor", "HoverForeColor", "UnderlineOnHover"}));
  EXPECT_EQ(link.Caption(), "HyperLink2");
  EXPECT_EQ(link.HoverForeColor(), 0xFF0000u);
  EXPECT_TRUE(link.UseHoverForeColor());
  EXPECT_TRUE(link.UnderlineOnHover());
  EXPECT_EQ(link.Font(), window.font());

  // Every value is stored, also those equal to their defaults, in the fixed order.
  navlet::MapPropertyBag out;
  link.WriteProperties(out);
  EXPECT_EQ(out.writeOrder(), HyperLink::propertyNames());
  EXPECT_EQ(out.writeOrder(), (QStringList{"Caption", "Target", "AutoSize", "LinkAvailable", "Font", "BackColor",
                                           "ForeColor", "HoverForeColor", "UseHoverForeColor", "UnderlineOnHover"}));
  EXPECT_EQ(changes.count(), 0) << "restoring is no change";
}

TEST(HyperLinkStoredForm, RoundTripsStoredValuesOfEveryKind) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(12);
  font.setBold(true);
  const QVariantMap stored = {
      {"Caption", "www.example.org"}, {"Target", "mailto:a@b.c"},  {"AutoSize", false},
      {"LinkAvailable", 0},           {"Font", font},               {"BackColor", 0xC0C0C0},
      {"ForeColor", -2147483640},     // a system colour stored as a signed Long (&H80000008)
      {"HoverForeColor", 0xFF8080u},  {"UseHoverForeColor", -1},    {"UnderlineOnHover", false}};
  HyperLink link;
  link.ReadProperties(stored);
  EXPECT_FALSE(link.AutoSize());
  EXPECT_FALSE(link.LinkAvailable());
  EXPECT_TRUE(link.UseHoverForeColor());
  EXPECT_EQ(link.ForeColor(), 0x80000008u);
  EXPECT_EQ(link.BackColor(), 0xC0C0C0u);

  const QVariantMap written = link.WriteProperties();
  HyperLink again;
  again.ReadProperties(written);
  EXPECT_EQ(again.WriteProperties(), written);
  EXPECT_EQ(again.Font(), font);
  EXPECT_EQ(again.Caption(), "www.example.org");
  EXPECT_EQ(again.Target(), "mailto:a@b.c");
  EXPECT_EQ(again.HoverForeColor(), 0xFF8080u);
  EXPECT_FALSE(again.UnderlineOnHover());

  // A font stored as text, and values that do not convert, fall back sensibly.
  HyperLink text;
  text.ReadProperties(QVariantMap{{"Font", font.toString()}, {"ForeColor", "not a colour"}});
  EXPECT_EQ(text.Font(), font);
  EXPECT_EQ(text.ForeColor(), navlet::kSysButtonText);
}

// ---- Setting properties -----------------------------------------------------------

TEST(HyperLinkProperties, RedrawingPropertiesShowAtOnceTheOthersAtTheNextRedraw) {
  Fixture fx(styled(true, true));
  QSignalSpy changes(fx.link, &HyperLink::PropertyChanged);
  fx.link->setForeColor(0xC000);
  EXPECT_EQ(fx.link->ForeColor(), 0xC000u);
  EXPECT_EQ(fx.link->faceTextColor(), kGreen);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toString(), "ForeColor");

  // Through the container's by-name access, as the help pages set it.
  ASSERT_TRUE(fx.link->setProperty("ForeColor", 0xFF0000));
  EXPECT_EQ(fx.link->faceTextColor(), kBlue);

  fx.enter();
  EXPECT_EQ(fx.link->faceTextColor(), kBlue);  // hover colour &HFF0000
  fx.link->setHoverForeColor(0xFF);
  fx.link->setUseHoverForeColor(false);
  fx.link->setUnderlineOnHover(false);
  fx.link->setTarget("x");
  EXPECT_EQ(fx.link->faceTextColor(), kBlue) << "no redraw yet";
  EXPECT_TRUE(fx.link->faceFont().underline());
  fx.link->Refresh();
  EXPECT_EQ(fx.link->faceTextColor(), kBlue) << "ForeColor, since the hover colour is off now";
  EXPECT_EQ(changes.count(), 6);
}

TEST(HyperLinkProperties, AutoSizeFitsTheCaptionAndOffKeepsTheSize) {
  Fixture fx({{"Caption", "English Ruler - Level 1"}});
  const QFontMetrics fm(fx.link->Font());
  EXPECT_EQ(fx.link->size(), QSize(fm.horizontalAdvance("English Ruler - Level 1") + 8, fm.height() + 4));

  fx.link->setCaption("");
  EXPECT_EQ(fx.link->width(), 8) << "120 twips for an empty caption";

  fx.link->setAutoSize(false);
  fx.link->resize(40, 30);
  fx.link->setCaption("A caption far wider than forty pixels");
  EXPECT_EQ(fx.link->size(), QSize(40, 30));

  // The face font is bigger while hovering only when the font changes, never the Font property.
  QFont big = fx.link->Font();
  big.setPointSize(24);
  fx.link->setAutoSize(true);
  fx.link->setLinkFont(big);
  EXPECT_EQ(fx.link->height(), QFontMetrics(big).height() + 4);
}

// ---- Hover --------------------------------------------------------------------------

TEST(HyperLinkHover, ColourAndUnderlineFollowTheSwitches) {
  struct Case {
    bool useHover, underline;
    QColor hoverColour;
    bool hoverUnderline;
  } cases[] = {
      {true, true, kBlue, true},
      {true, false, kBlue, false},
      {false, true, kRed, true},  // underlined in ForeColor
      {false, false, kRed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "useHover " << c.useHover << " underline " << c.underline);
    Fixture fx(styled(c.useHover, c.underline));
    QSignalSpy hover(fx.link, &HyperLink::MouseHover);
    QSignalSpy leave(fx.link, &HyperLink::MouseLeave);
    EXPECT_EQ(fx.link->faceTextColor(), kRed);
    EXPECT_FALSE(fx.link->faceFont().underline());

    fx.enter();
    EXPECT_TRUE(fx.link->hovering());
    EXPECT_EQ(hover.count(), 1);
    EXPECT_EQ(fx.link->faceTextColor(), c.hoverColour);
    EXPECT_EQ(fx.link->faceFont().underline(), c.hoverUnderline);
    EXPECT_FALSE(fx.link->Font().underline()) << "the hover underline never reaches the Font property";

    fx.leave();
    EXPECT_FALSE(fx.link->hovering());
    EXPECT_EQ(leave.count(), 1);
    EXPECT_EQ(fx.link->faceTextColor(), kRed);
    EXPECT_FALSE(fx.link->faceFont().underline());
    EXPECT_FALSE(fx.link->WriteProperties().value("Font").value<QFont>().underline());
  }
}

TEST(HyperLinkHover, EdgesAreInsideAndAnUnderlinedFontStaysUnderlined) {
  QFont underlined(QStringLiteral("Liberation Sans"));
  underlined.setUnderline(true);
  QVariantMap stored = styled(true, true);
  stored.insert("Font", underlined);
  Fixture fx(stored);
  QSignalSpy hover(fx.link, &HyperLink::MouseHover);
  QSignalSpy leave(fx.link, &HyperLink::MouseLeave);
  EXPECT_TRUE(fx.link->faceFont().underline());

  fx.move({3, 3});
  ASSERT_EQ(hover.count(), 1);
  const qreal w = fx.link->width(), h = fx.link->height();
  fx.move({w, h});
  fx.move({0, 0});
  EXPECT_EQ(leave.count(), 0) << "the right and bottom edges are inside";
  fx.move({w + 1, 2});
  EXPECT_EQ(leave.count(), 1);
  EXPECT_TRUE(fx.link->faceFont().underline()) << "the font's own underline stays";
  fx.move({2, 2});
  fx.move({2, -1});
  EXPECT_EQ(hover.count(), 2);
  EXPECT_EQ(leave.count(), 2);
}

// ---- Mouse buttons -------------------------------------------------------------------

TEST(HyperLinkMouse, ButtonsRaiseClickAndRightClickAsPressedAndReleased) {
  Fixture fx(styled(true, true));
  QSignalSpy click(fx.link, &HyperLink::Click);
  QSignalSpy right(fx.link, &HyperLink::RightClick);
  QSignalSpy leave(fx.link, &HyperLink::MouseLeave);

  // Left: Click on release; the hover state ends without MouseLeave or redraw.
  fx.enter();
  fx.send(QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_TRUE(fx.link->pressed());
  EXPECT_EQ(click.count(), 0);
  fx.send(QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(click.count(), 1);
  EXPECT_FALSE(fx.link->hovering());
  EXPECT_FALSE(fx.link->pressed());
  EXPECT_EQ(leave.count(), 0);
  EXPECT_EQ(fx.link->faceTextColor(), kBlue) << "the hover look stays until the next redraw";
  fx.move({4, 4});
  EXPECT_TRUE(fx.link->hovering()) << "the next move over the face hovers again";

  // Right alone: RightClick with the Shift mask on the press, no Click.
  fx.send(QEvent::MouseButtonPress, Qt::RightButton, {5, 5}, Qt::ShiftModifier | Qt::ControlModifier);
  fx.send(QEvent::MouseButtonRelease, Qt::RightButton);
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right.at(0).at(0).toInt(), 3);
  EXPECT_FALSE(fx.link->hovering());
  EXPECT_EQ(click.count(), 1);

  // Right released while a left press is pending: Click.
  fx.send(QEvent::MouseButtonPress, Qt::LeftButton);
  fx.send(QEvent::MouseButtonPress, Qt::RightButton);
  fx.send(QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_EQ(click.count(), 2);
  EXPECT_EQ(right.count(), 2);
  fx.send(QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(click.count(), 2) << "the press was used up";

  // Middle: Click.
  fx.send(QEvent::MouseButtonPress, Qt::MiddleButton);
  fx.send(QEvent::MouseButtonRelease, Qt::MiddleButton);
  EXPECT_EQ(click.count(), 3);

  // Released away from the face: no Click, and the press is given up, so a
  // later right-click is only a right-click.
  fx.send(QEvent::MouseButtonPress, Qt::LeftButton);
  fx.send(QEvent::MouseButtonRelease, Qt::LeftButton, {fx.link->width() + 20.0, 5});
  EXPECT_EQ(click.count(), 3);
  EXPECT_FALSE(fx.link->pressed());
  fx.send(QEvent::MouseButtonPress, Qt::RightButton);
  fx.send(QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_EQ(right.count(), 3);
  EXPECT_EQ(click.count(), 3);
}

TEST(HyperLinkMouse, AClickedLinkShowsItsNormalLookOnceThePointerLeaves) {
  for (bool rightClick : {false, true}) {
    SCOPED_TRACE(rightClick ? "right-click" : "click");
    Fixture fx(styled(true, true));
    QSignalSpy leave(fx.link, &HyperLink::MouseLeave);
    fx.move({4, 4});
    ASSERT_EQ(fx.link->faceTextColor(), kBlue);
    const Qt::MouseButton button = rightClick ? Qt::RightButton : Qt::LeftButton;
    fx.send(QEvent::MouseButtonPress, button);
    fx.send(QEvent::MouseButtonRelease, button);
    EXPECT_EQ(fx.link->faceTextColor(), kBlue) << "no redraw on the click itself";
    fx.leave();
    EXPECT_EQ(fx.link->faceTextColor(), kRed);
    EXPECT_FALSE(fx.link->faceFont().underline());
    EXPECT_EQ(leave.count(), 0) << "the hover state had already ended";
  }
}

TEST(HyperLinkMouse, ADoubleClickActsOnceLikeASingleClick) {
  // Through the window system: the second press of a double click comes as a
  // double click, which is no press of the link's, so a double-clicked link
  // is opened once.
  struct Case {
    Qt::MouseButton button;
    int clicks, rightClicks;
  } cases[] = {{Qt::LeftButton, 1, 0}, {Qt::RightButton, 0, 1}, {Qt::MiddleButton, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Fixture fx(styled(true, true));
    QSignalSpy click(fx.link, &HyperLink::Click);
    QSignalSpy right(fx.link, &HyperLink::RightClick);
    ASSERT_NE(fx.window.windowHandle(), nullptr);
    QTest::mouseDClick(fx.window.windowHandle(), c.button, Qt::NoModifier, fx.link->mapTo(&fx.window, QPoint(5, 5)));
    EXPECT_EQ(click.count(), c.clicks);
    EXPECT_EQ(right.count(), c.rightClicks);
    EXPECT_FALSE(fx.link->pressed());
  }
}

TEST(HyperLinkMouse, UnavailableLinkShowsTheNoLinkHandAndStillClicks) {
  // Both pointers are the same hand, pointing with its fingertip at the hot spot;
  // the no-link one adds a "no" sign and nothing else.
  const QImage& hand = navlet::linkCursorImage();
  const QImage& noLink = navlet::noLinkCursorImage();
  ASSERT_EQ(hand.size(), QSize(32, 32));
  ASSERT_EQ(noLink.size(), QSize(32, 32));
  EXPECT_EQ(QColor(hand.pixel(navlet::kCursorHotSpot)), QColor(Qt::black)) << "the fingertip";
  EXPECT_EQ(qAlpha(hand.pixel(navlet::kCursorHotSpot.x(), navlet::kCursorHotSpot.y() - 1)), 0);
  int added = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb a = hand.pixel(x, y), b = noLink.pixel(x, y);
      if (a == b) continue;
      EXPECT_EQ(QColor(b), QColor(Qt::black)) << x << "," << y << ": the sign only adds black";
      ++added;
    }
  EXPECT_GT(added, 10);

  auto imageOf = [](const QCursor& c) { return c.bitmap().toImage().convertToFormat(QImage::Format_Mono); };
  Fixture fx({{"Caption", "x"}, {"LinkAvailable", false}});
  EXPECT_EQ(fx.link->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(fx.link->cursor().hotSpot(), QPoint(17, 11));
  EXPECT_EQ(imageOf(fx.link->cursor()), imageOf(navlet::noLinkCursor()));
  QSignalSpy click(fx.link, &HyperLink::Click);
  QTest::mouseClick(fx.link, Qt::LeftButton);
  EXPECT_EQ(click.count(), 1);
  fx.link->setLinkAvailable(true);
  EXPECT_EQ(fx.link->cursor().hotSpot(), QPoint(17, 11));
  EXPECT_EQ(imageOf(fx.link->cursor()), imageOf(navlet::linkCursor()));
  EXPECT_NE(imageOf(navlet::linkCursor()), imageOf(navlet::noLinkCursor()));
}

// ---- Keys and focus ------------------------------------------------------------------

TEST(HyperLinkKeys, SpaceAndEnterClickBeforeTheirKeyPress) {
  struct Case {
    Qt::Key key;
    QString text;
    int clicks;
    int ascii;
  } cases[] = {
      {Qt::Key_Space, " ", 1, 32}, {Qt::Key_Return, "\r", 1, 13}, {Qt::Key_Enter, "\r", 1, 13},
      {Qt::Key_A, "a", 0, 97},     {Qt::Key_Escape, "\x1b", 0, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Fixture fx;
    QStringList order;
    QObject::connect(fx.link, &HyperLink::Click, [&] { order << "Click"; });
    QObject::connect(fx.link, &HyperLink::KeyPress, [&](int a) { order << QString::number(a); });
    QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
    QApplication::sendEvent(fx.link, &e);
    QStringList expected;
    if (c.clicks) expected << "Click";
    expected << QString::number(c.ascii);
    EXPECT_EQ(order, expected);
  }
}

TEST(HyperLinkKeys, AClickHandlerMayCloseTheLinksWindow) {
  // A container that unloads its window from the link's Click: the link is
  // gone when the handler returns, and the key or button ends there.
  const auto key = [](Qt::Key k, const char* text) {
    return [=](QWidget* link) {
      QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(text));
      QApplication::sendEvent(link, &e);
    };
  };
  const auto button = [](QWidget* link) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(link, &e);
    }
  };
  const std::pair<const char*, std::function<void(QWidget*)>> cases[] = {
      {"Space", key(Qt::Key_Space, " ")}, {"Enter", key(Qt::Key_Return, "\r")}, {"left button", button}};
  for (const auto& [what, activate] : cases) {
    SCOPED_TRACE(what);
    auto window = std::make_unique<QWidget>();
    auto* link = new HyperLink(window.get());
    link->ReadProperties(QVariantMap{{"Caption", "Close"}});
    int clicks = 0, keyPresses = 0;
    QObject::connect(link, &HyperLink::Click, [&] {
      ++clicks;
      window.reset();
    });
    QObject::connect(link, &HyperLink::KeyPress, [&](int) { ++keyPresses; });
    activate(link);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(keyPresses, 0);
    EXPECT_EQ(window, nullptr);
  }
}

TEST(HyperLinkKeys, FocusRectangleShowsWhileFocused) {
  Fixture fx;
  EXPECT_FALSE(fx.link->focusRectVisible());
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(fx.link, &in);
  EXPECT_TRUE(fx.link->focusRectVisible());
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(fx.link, &out);
  EXPECT_FALSE(fx.link->focusRectVisible());
}

// ---- Drawing --------------------------------------------------------------------------

TEST(HyperLinkDrawing, PaintsTheCaptionInTheFaceColours) {
  Fixture fx(styled(true, true));
  auto count = [&](const QColor& c) {
    const QImage img = fx.link->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
  };
  const QImage img = fx.link->grab().toImage();
  EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_GT(count(kRed), 0);
  EXPECT_EQ(count(kBlue), 0);
  fx.enter();
  EXPECT_GT(count(kBlue), 0);
  EXPECT_EQ(count(kRed), 0);
}

TEST(HyperLinkDrawing, TheCaptionIsCentredAndAWideOneIsCutOffEquallyOnBothSides) {
  // The same caption on a face with room to spare and on one far too narrow
  // for it: the narrow face shows exactly the middle of the wide one.
  QVariantMap stored = styled(false, false);
  stored.insert("AutoSize", false);
  Fixture fx(stored);
  const int captionWidth = QFontMetrics(fx.link->Font()).horizontalAdvance(fx.link->Caption());
  const int narrow = 40 + captionWidth % 2;  // whole-pixel positions on both faces
  const int wide = captionWidth + 100;
  const int height = 20;  // above the pointer pictures

  fx.link->resize(wide, height);
  const QImage full = fx.link->grab().toImage();
  int left = wide, right = -1;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x)
      if (full.pixelColor(x, y) != QColor(Qt::white)) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, left) << "the caption was drawn";
  EXPECT_NEAR(left, wide - 1 - right, 3) << "as much room on the left as on the right";

  fx.link->resize(narrow, height);
  const QImage cut = fx.link->grab().toImage();
  EXPECT_EQ(cut, full.copy((wide - narrow) / 2, 0, narrow, height).convertToFormat(cut.format()));
}

TEST(HyperLinkDrawing, AFaceTallerThan360TwipsShowsBothPointerPictures) {
  // The pictures stand at left 0 and 600 twips, 360 twips down, 480 twips square.
  struct Case {
    int height;
    bool shown;
  } cases[] = {{24, false}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    QVariantMap stored = styled(true, true);
    stored.insert("AutoSize", false);
    Fixture fx(stored);
    fx.link->resize(200, c.height);
    const QImage img = fx.link->grab().toImage();
    const QPoint tip = QPoint(0, 24) + navlet::kCursorHotSpot;
    const QPoint otherTip = QPoint(40, 24) + navlet::kCursorHotSpot;
    for (const QPoint& at : {tip, otherTip}) {
      if (c.shown) EXPECT_EQ(img.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
      else EXPECT_FALSE(img.rect().contains(at));
    }
    EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() - 1), QColor(Qt::white));
  }
}

// ---- Contract ------------------------------------------------------------------------------

TEST(HyperLinkContract, ContainersFindEveryMemberByNameWithItsDescription) {
  const QMetaObject& meta = HyperLink::staticMetaObject;
  const auto info = [&](const char* name) {
    const int i = meta.indexOfClassInfo(name);
    return i < 0 ? QString() : QString::fromLatin1(meta.classInfo(i).value());
  };
  struct Property {
    const char* name;
    QMetaType::Type type;
  } properties[] = {{"Caption", QMetaType::QString},      {"Target", QMetaType::QString},
                    {"AutoSize", QMetaType::Bool},        {"LinkAvailable", QMetaType::Bool},
                    {"Font", QMetaType::QFont},           {"BackColor", QMetaType::UInt},
                    {"ForeColor", QMetaType::UInt},       {"HoverForeColor", QMetaType::UInt},
                    {"UseHoverForeColor", QMetaType::Bool}, {"UnderlineOnHover", QMetaType::Bool}};
  for (const Property& p : properties) {
    SCOPED_TRACE(p.name);
    const int i = meta.indexOfProperty(p.name);
    ASSERT_GE(i, 0);
    EXPECT_EQ(meta.property(i).metaType().id(), p.type);
    EXPECT_TRUE(meta.property(i).isWritable());
    EXPECT_FALSE(info(p.name).isEmpty());
  }
  EXPECT_EQ(info("Caption"), "Text to be displayed on the link control.");
  EXPECT_EQ(info("DefaultProperty"), "Target");
  EXPECT_EQ(info("DefaultEvent"), "Click");

  const char* events[] = {"Click()", "RightClick(int)", "MouseHover()", "MouseLeave()", "KeyPress(int)"};
  for (const char* e : events) EXPECT_GE(meta.indexOfSignal(e), 0) << e;
  const char* methods[] = {"Refresh()", "OpenTarget(qlonglong,int,QString)", "OpenTarget()", "About()"};
  for (const char* m : methods) EXPECT_GE(meta.indexOfMethod(m), 0) << m;
  for (const char* described : {"Refresh", "OpenTarget", "About", "Click", "RightClick", "MouseHover", "MouseLeave"})
    EXPECT_FALSE(info(described).isEmpty()) << described;

  // The show commands OpenTarget takes, by name, in their order, with the shell's numbers.
  const int e = meta.indexOfEnumerator("APIWindowStyleConstants");
  ASSERT_GE(e, 0);
  const QMetaEnum styles = meta.enumerator(e);
  QStringList names;
  QList<int> values;
  for (int i = 0; i < styles.keyCount(); ++i) names << styles.key(i), values << styles.value(i);
  EXPECT_EQ(names, (QStringList{"SW_HIDE", "SW_MAXIMIZE", "SW_MINIMIZE", "SW_NORMAL", "SW_RESTORE"}));
  EXPECT_EQ(values, (QList<int>{0, 3, 6, 1, 9}));
}

// ---- OpenTarget -------------------------------------------------------------------------

namespace {
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};
}  // namespace

TEST(HyperLinkOpenTarget, ErrorsComeInOrderAsSignalAndResult) {
  HyperLink link;
  QSignalSpy errors(&link, &HyperLink::Error);
  link.setLinkAvailable(false);
  EXPECT_EQ(link.OpenTarget(), navlet::kErrLinkUnavailable) << "unavailable wins over an empty target";
  link.setLinkAvailable(true);
  EXPECT_EQ(link.OpenTarget(), navlet::kErrTargetMissing);
  ASSERT_EQ(errors.count(), 2);
  EXPECT_EQ(errors.at(0).at(0).toInt(), static_cast<int>(0x80040202u));
  EXPECT_EQ(errors.at(0).at(1).toString(), "Link not available (LinkAvaible=False)");
  EXPECT_EQ(errors.at(1).at(0).toInt(), static_cast<int>(0x80040201u));
  EXPECT_EQ(errors.at(1).at(1).toString(),
            "Target property must be initialized before calling OpenTarget method");
  EXPECT_LE(navlet::kErrLinkUnavailable, 32) << "never mistaken for a shell success";
}

TEST(HyperLinkOpenTarget, HandsTheTargetToTheDesktop) {
  UrlCatcher catcher;
  for (const char* scheme : {"http", "https", "mailto", "file"})
    QDesktopServices::setUrlHandler(scheme, &catcher, "open");
  // The program's drive C: is the install root; the guide lies in its Docs folder.
  TempRoot root;
  ASSERT_TRUE(root.isValid());
  const QDir dir(root.path() + "/Docs");
  ASSERT_TRUE(QDir().mkpath(dir.path()));
  QFile doc(dir.filePath("guide.txt"));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.close();
  const QString guideUrl = QUrl::fromLocalFile(dir.filePath("guide.txt")).toString();

  struct Case {
    QString target, startDir;
    int result;
    QString url;  // empty: nothing opened
  } cases[] = {
      {"https://example.org/guide", "", navlet::kShellOk, "https://example.org/guide"},
      {"mailto:help@example.org", "", navlet::kShellOk, "mailto:help@example.org"},
      {"www.example.org", "", navlet::kShellOk, "http://www.example.org"},
      {"guide.txt", dir.path(), navlet::kShellOk, guideUrl},
      {dir.filePath("guide.txt"), "", navlet::kShellOk, guideUrl},
      {"C:\\Docs\\guide.txt", "", navlet::kShellOk, guideUrl},
      {"guide.txt", "C:\\Docs", navlet::kShellOk, guideUrl},
      {"missing.txt", dir.path(), navlet::kShellFileNotFound, ""},
      {"C:\\Program Files\\none.txt", "", navlet::kShellFileNotFound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    catcher.urls.clear();
    HyperLink link;
    QSignalSpy errors(&link, &HyperLink::Error);
    link.setTarget(c.target);
    const int result = link.OpenTarget(0, HyperLink::SW_NORMAL, c.startDir);
    EXPECT_EQ(result, c.result);
    EXPECT_GT(navlet::kShellOk, 32);
    EXPECT_EQ(errors.count(), 0) << "a failing shell call is no error";
    if (c.url.isEmpty()) EXPECT_TRUE(catcher.urls.isEmpty());
    else {
      ASSERT_EQ(catcher.urls.size(), 1);
      EXPECT_EQ(catcher.urls[0].toString(), c.url);
    }
  }
  // Through the container's by-name call, with the default arguments.
  catcher.urls.clear();
  HyperLink link;
  link.setTarget("https://example.org/");
  int result = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(&link, "OpenTarget", Q_RETURN_ARG(int, result)));
  EXPECT_EQ(result, navlet::kShellOk);
  EXPECT_EQ(catcher.urls.size(), 1);
  for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
}

// ---- About box ----------------------------------------------------------------------------

TEST(HyperLinkAbout, EachCallShowsAFreshBoxThatEscAndEnterClose) {
  struct Restore {
    ~Restore() { navlet::setAboutRunner({}); }
  } restore;
  const int before = navlet::liveObjects();
  HyperLink link;
  QStringList seen;
  int call = 0;
  navlet::setAboutRunner([&](navlet::AboutBox& box) {
    seen << box.windowTitle();
    EXPECT_TRUE(box.isModal());
    EXPECT_FALSE(box.lblDesc->text().isEmpty());
    EXPECT_EQ(box.Label1->text(), "Navlet");
    EXPECT_EQ(navlet::liveObjects(), before + 2);  // the link and the box
    box.show();
    QTest::keyClick(&box, ++call == 1 ? Qt::Key_Escape : Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
  });
  link.About();
  ASSERT_TRUE(QMetaObject::invokeMethod(&link, "About"));
  EXPECT_EQ(seen, (QStringList{"About Navlet", "About Navlet"}));
  EXPECT_EQ(navlet::liveObjects(), before + 1) << "the box is gone once closed";
}

#include "hyperlink_test.moc"

// ---- Assistive tools ------------------------------------------------------------------

TEST(HyperLinkAccessibility, IsALinkNamedByItsCaptionWhosePressClicksIt) {
  Fixture fx(styled(true, true));
  QSignalSpy click(fx.link, &HyperLink::Click);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(fx.link);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::Link);
  EXPECT_EQ(a->text(QAccessible::Name), "Tavorin Admin Guide");
  fx.link->setCaption("Tutorials");
  EXPECT_EQ(a->text(QAccessible::Name), "Tutorials");
  ASSERT_NE(a->actionInterface(), nullptr);
  EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(click.count(), 1);
  fx.link->setEnabled(false);
  a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(click.count(), 1) << "a disabled link does nothing";
}

// Its caption reads as a text, by every boundary, to its end and past it,
// each request answered.
TEST(HyperLinkAccessibility, ItsCaptionReadsAsATextAtEveryOffset) {
  Fixture fx(styled(true, true));
  fx.link->setCaption("Admin Guide");
  QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(fx.link)->textInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(0, t->characterCount()), "Admin Guide");
  int start = -2, end = -2;
  EXPECT_EQ(t->textAtOffset(11, QAccessible::WordBoundary, &start, &end), "Guide");
  EXPECT_EQ(t->textBeforeOffset(11, QAccessible::WordBoundary, &start, &end), "Admin ");
  EXPECT_EQ(t->textAfterOffset(2, QAccessible::WordBoundary, &start, &end), "Guide");
  EXPECT_EQ(t->textAtOffset(11, QAccessible::CharBoundary, &start, &end), "");
  EXPECT_EQ(t->textAtOffset(12, QAccessible::SentenceBoundary, &start, &end), "");
  EXPECT_EQ(start, -1);
  fx.link->setCaption("");
  EXPECT_EQ(t->textAtOffset(0, QAccessible::WordBoundary, &start, &end), "");
}

// A press reaches a link only where a person could click it.
TEST(HyperLinkAccessibility, APressReachesOnlyALinkAPersonCouldClick) {
  struct Case {
    const char* name;
    std::function<void(QWidget& window, QWidget& modal)> set;
    bool clicks;
  };
  const Case cases[] = {
      {"shown", [](QWidget&, QWidget&) {}, true},
      {"window hidden", [](QWidget& w, QWidget&) { w.hide(); }, false},
      {"under a modal window", [](QWidget&, QWidget& m) { m.show(); }, false},
      {"in the modal window itself", [](QWidget& w, QWidget&) { w.hide(), w.setWindowModality(Qt::ApplicationModal), w.show(); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.setAttribute(Qt::WA_ShowWithoutActivating);
    c.set(fx.window, modal);
    QSignalSpy click(fx.link, &HyperLink::Click);
    QAccessible::queryAccessibleInterface(fx.link)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(click.count(), c.clicks ? 1 : 0);
  }
}
