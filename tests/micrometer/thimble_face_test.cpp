// The thimble face: the 25 states, the labels that travel with their
// numbers, and the face's return after ticks there and back.
#include "micrometer_fixture.h"

#include <algorithm>

namespace {

class ThimbleFaceTest : public MicrometerFixture {
 protected:
  // The labels TurnNumber(0), (1), (2) as "number@line", "-" when hidden;
  // checks on the way that each visible label stands beside its line.
  static QString labels(const frmMicrometer& w) {
    QStringList out;
    for (int i = 0; i < 3; ++i) {
      const canvas::TextItem& n = w.TurnNumber(i);
      if (!n.visible()) {
        EXPECT_TRUE(n.text().isEmpty()) << "hidden label " << i;
        out << QStringLiteral("-");
        continue;
      }
      const int line = static_cast<int>(n.top() - 1192) / 90;
      EXPECT_EQ(n.top(), 1192 + 90 * line) << "label " << i;
      EXPECT_EQ(n.left(), w.imgTurn().left() + 330) << "label " << i;
      out << n.text() + QLatin1Char('@') + QString::number(line);
    }
    return out.join(QLatin1Char(' '));
  }
  // The long lines, top to bottom; the others must be short.
  static QString longLines(const frmMicrometer& w) {
    QStringList out;
    for (int j = 0; j <= 12; ++j) {
      const double length = w.TurnLine(j).x2() - w.imgTurn().left();
      EXPECT_TRUE(length == 300 || length == 180) << "line " << j << " " << length;
      if (length == 300) out << QString::number(j);
    }
    return out.join(QLatin1Char(' '));
  }
  struct Snapshot {
    std::vector<double> lineEnds;
    QStringList labelTexts;
    std::vector<double> labelTops;
    double labelLeft = 0;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot snapshot(const frmMicrometer& w, double shift = 0) {
    Snapshot s;
    for (int j = 0; j <= 12; ++j) s.lineEnds.push_back(w.TurnLine(j).x2() - shift);
    for (int i = 0; i < 3; ++i) {
      s.labelTexts << (w.TurnNumber(i).visible() ? w.TurnNumber(i).text() : QStringLiteral("-"));
      s.labelTops.push_back(w.TurnNumber(i).top());
    }
    s.labelLeft = w.TurnNumber(0).left() - shift;
    return s;
  }
};

}  // namespace

TEST_F(ThimbleFaceTest, TheTwentyFiveFaces) {
  // TurnNumber(0), (1), (2) per state, number@line; the long lines are the
  // ones that carry a number.
  const char* faces[25] = {
      "5@1 0@6 20@11",  "5@2 0@7 20@12",   "5@3 0@8 -",       "5@4 0@9 -",       "5@5 0@10 10@0",
      "5@6 0@11 10@1",  "5@7 0@12 10@2",   "5@8 - 10@3",      "5@9 - 10@4",      "5@10 15@0 10@5",
      "5@11 15@1 10@6", "5@12 15@2 10@7",  "- 15@3 10@8",     "- 15@4 10@9",     "20@0 15@5 10@10",
      "20@1 15@6 10@11", "20@2 15@7 10@12", "20@3 15@8 -",    "20@4 15@9 -",     "20@5 15@10 0@0",
      "20@6 15@11 0@1", "20@7 15@12 0@2",  "20@8 - 0@3",      "20@9 - 0@4",      "20@10 5@0 0@5"};
  frmMicrometer& w = open();
  auto linesOf = [](const QString& face) {
    QList<int> lines;
    for (const QString& l : face.split(QLatin1Char(' ')))
      if (l != QLatin1String("-")) lines << l.section(QLatin1Char('@'), 1).toInt();
    std::sort(lines.begin(), lines.end());
    QStringList out;
    for (int j : lines) out << QString::number(j);
    return out.join(QLatin1Char(' '));
  };
  for (int step = 1; step <= 25; ++step) {
    const int k = step % 25;
    w.DrawThimbleForward();
    SCOPED_TRACE(k);
    ASSERT_EQ(ThimbleDrawState, k);
    EXPECT_EQ(labels(w), QString::fromLatin1(faces[k]));
    EXPECT_EQ(longLines(w), linesOf(QString::fromLatin1(faces[k])));
    EXPECT_EQ(graduationOnReadingLine(w), k);
  }
  // Back from 0 to 24: the labels are dealt the other way round.
  w.DrawThimbleBack();
  EXPECT_EQ(ThimbleDrawState, 24);
  EXPECT_EQ(labels(w), QString::fromLatin1(faces[24]));
  EXPECT_EQ(longLines(w), QStringLiteral("0 5 10"));
}

TEST_F(ThimbleFaceTest, TicksThereAndBackRestoreTheFaceAndATurnShiftsIt) {
  frmMicrometer& w = open();
  for (int i = 0; i < 40; ++i) click(w.cmdPreviousTick);
  const Snapshot before = snapshot(w);
  const double left = w.imgTurn().left();
  click(w.cmdNextTick);
  click(w.cmdPreviousTick);
  EXPECT_EQ(snapshot(w), before);
  click(w.cmdPreviousTick);
  click(w.cmdNextTick);
  EXPECT_EQ(snapshot(w), before);

  for (int i = 0; i < 25; ++i) click(w.cmdPreviousTick);
  ASSERT_EQ(w.imgTurn().left(), left - 75);
  EXPECT_EQ(snapshot(w, -75), before);
  for (int i = 0; i < 25; ++i) click(w.cmdNextTick);
  EXPECT_EQ(snapshot(w), before);
}

TEST_F(ThimbleFaceTest, TheFirstClosingTickShowsTwentyFourOnTheReadingLine) {
  frmMicrometer& w = open();
  click(w.cmdPreviousTick);
  EXPECT_EQ(ThimbleDrawState, 24);
  EXPECT_EQ(graduationOnReadingLine(w), 24);
  EXPECT_EQ(w.lblRatchetTotal.Caption(), QStringLiteral("0.024"));
  EXPECT_EQ(labels(w), QStringLiteral("20@10 5@0 0@5"));
  EXPECT_EQ(w.TurnNumber(1).left(), 6657 + 330);
}
