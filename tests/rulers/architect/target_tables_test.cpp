// The ten scales' target tables: every row against its golden file, the
// rows the scales are known by, what every row must hold (its text names its
// graduations), and the draw.
#include "scale_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <set>

namespace {

using Architect::ScaleTarget;

const architect::ScaleRow& row(const char* window) { return architect::ScaleRowOf(QString::fromLatin1(window)); }

QString goldenPath(const architect::ScaleRow& r) {
  return QStringLiteral(ARCHITECT_GOLDEN_DIR "/") +
         QString::fromLatin1(r.formName) + QStringLiteral(".txt");
}

// One row a line: k|text|I|F.
QString format(const std::vector<ScaleTarget>& table) {
  QString out;
  for (const ScaleTarget& t : table)
    out += QStringLiteral("%1|%2|%3|%4\n").arg(t.k).arg(t.text).arg(t.inch).arg(t.foot);
  return out;
}

}  // namespace

TEST(ScaleTargetTables, EveryScaleYieldsExactlyItsGoldenTable) {
  const bool write = qEnvironmentVariableIsSet("TAVORIN_WRITE_GOLDEN");
  for (const architect::ScaleRow& r : architect::ScaleRows()) {
    SCOPED_TRACE(r.formName);
    const QString actual = format(Architect::ScaleTargets(r));
    QFile f(goldenPath(r));
    if (write) {
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(actual.toUtf8());
      continue;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << goldenPath(r).toStdString();
    const QString golden = QString::fromUtf8(f.readAll());
    EXPECT_EQ(actual.toStdString(), golden.toStdString());
  }
}

TEST(ScaleTargetTables, TheRowsTheScalesAreKnownBy) {
  const struct {
    const char* window;
    std::size_t n;
    std::vector<ScaleTarget> rows;
  } scales[] = {
      {"frmArchRuler_1_8", 240, {{1, "2 in.", 1, 0}, {6, "12 in.", 6, 0}, {7, "1 ft. 0 in.", 0, 1},
                                 {117, "19 ft. 4", 2, 19}, {240, "39 ft. 10 in.", 5, 39}}},
      {"frmArchRuler_3_32", 240, {{117, "19 ft. 4", 2, 19}, {240, "39 ft. 10 in.", 5, 39}}},
      {"frmArchRuler_1_4", 238, {{12, "12 in.", 12, 0}, {61, "5 ft. 0 in.", 0, 10}, {205, "17 ft. 2 in.", 2, 34},
                                 {214, "17 ft. 11 in.", 11, 34}, {215, "18 ft. 0 in.", 0, 36},
                                 {238, "19 ft. 11 in.", 11, 38}}},
      {"frmArchRuler_3_16", 238, {{205, "17 ft. 2 in.", 2, 34}, {238, "19 ft. 11 in.", 11, 38}}},
      {"frmArchRuler_3_8", 238, {{205, "17 ft. 2 in.", 2, 17}, {215, "18 ft. 0 in.", 0, 18},
                                 {238, "19 ft. 11 in.", 11, 19}}},
      {"frmArchRuler_1_2", 240, {{1, "0.5 in.", 1, 0}, {24, "12 in.", 24, 0}, {25, "1 ft. 0 in.", 0, 1},
                                 {26, "1 ft .5 in.", 1, 1}, {27, "1 ft. 1 in.", 2, 1}, {28, "1 ft. 1.5 in.", 3, 1},
                                 {218, "9 ft .5 in.", 1, 9}, {240, "9 ft. 11.5 in.", 23, 9}}},
      {"frmArchRuler_3_4", 240, {{26, "1 ft .5 in.", 1, 2}, {240, "9 ft. 11.5 in.", 23, 18}}},
      {"frmArchRuler_1", 239, {{1, "0.25 in.", 1, 0}, {48, "12 in.", 48, 0}, {49, "1 ft. .25 in.", 1, 2},
                               {96, "1 ft. 12 in.", 48, 2}, {97, "2 ft. .25 in.", 1, 4},
                               {239, "4 ft. 11.75 in.", 47, 8}}},
      {"frmArchRuler_1_1_2", 239, {{96, "1 ft. 12 in.", 48, 1}, {95, "1 ft. 11.75 in.", 47, 1},
                                   {239, "4 ft. 11.75 in.", 47, 4}}},
      {"frmArchRuler_3", 191, {{1, "0.125 in.", 1, 0}, {96, "12 in.", 96, 0}, {97, "1 ft. 0.125 in.", 1, 2},
                               {190, "1 ft. 11.75 in.", 94, 2}, {191, "1 ft. 11.875 in.", 95, 2}}},
  };
  for (const auto& s : scales) {
    SCOPED_TRACE(s.window);
    const std::vector<ScaleTarget>& table = Architect::ScaleTargets(row(s.window));
    ASSERT_EQ(table.size(), s.n);
    for (const ScaleTarget& expected : s.rows) EXPECT_EQ(table.at(static_cast<std::size_t>(expected.k - 1)), expected);
  }
}

TEST(ScaleTargetTables, EveryRowNamesTheGraduationsItAsksFor) {
  // "<f> ft. <inches> in." or "<inches> in."; the two known misprints aside.
  const QRegularExpression form(QStringLiteral(R"(^(?:(\d+) ft\.? )?(\d*\.?\d+) in\.$)"));
  for (const architect::ScaleRow& r : architect::ScaleRows()) {
    SCOPED_TRACE(r.formName);
    std::set<QString> texts;
    std::set<std::pair<int, int>> places;
    for (const ScaleTarget& t : Architect::ScaleTargets(r)) {
      EXPECT_TRUE(texts.insert(t.text).second) << "twice: " << t.text.toStdString();
      EXPECT_TRUE(places.insert({t.inch, t.foot}).second);
      EXPECT_GE(t.inch, 0);
      EXPECT_LE(t.inch, r.inchCount);
      EXPECT_GE(t.foot, 0);
      EXPECT_LE(t.foot, r.footCount);
      if (t.text == QLatin1String("19 ft. 4")) {
        EXPECT_EQ(t.foot * r.fv, 19);
        EXPECT_EQ(t.inch * r.iv, 4);
        continue;
      }
      const QRegularExpressionMatch m = form.match(t.text);
      ASSERT_TRUE(m.hasMatch()) << t.text.toStdString();
      EXPECT_EQ(m.captured(1).toDouble(), t.foot * r.fv) << t.text.toStdString();
      EXPECT_EQ(m.captured(2).toDouble(), t.inch * r.iv) << t.text.toStdString();
      // Only whole feet are asked.
      EXPECT_EQ(std::fmod(t.foot * r.fv, 1.0), 0.0);
    }
  }
  // Never asked: 17 ft. 0 in. and 17 ft. 1 in. on the inch-a-line scales,
  // 4 ft. 12 in. and 2 ft. 0 in. on the 1 and 1 1/2 inch scales.
  for (const char* w : {"frmArchRuler_1_4", "frmArchRuler_3_16", "frmArchRuler_3_8"})
    for (const ScaleTarget& t : Architect::ScaleTargets(row(w))) EXPECT_FALSE(t.text.startsWith("17 ft. 0 ") || t.text.startsWith("17 ft. 1 "));
  for (const char* w : {"frmArchRuler_1", "frmArchRuler_1_1_2"})
    for (const ScaleTarget& t : Architect::ScaleTargets(row(w))) EXPECT_NE(t.text, QStringLiteral("4 ft. 12 in."));
}

class ScaleTargetDraw : public ScaleFixture {};

TEST_F(ScaleTargetDraw, ADrawMakesTheRowTheScalesTargetAndTouchesNoOtherScale) {
  ArchitectScaleWindow& w = scale(1);  // 1/4
  Architect::TargetInchIndex[0] = 7;
  Architect::TargetFootIndex[0] = 3;
  desk.queueRnd({60.5 / 238});  // k = 61: "5 ft. 0 in."
  TestRunning = false;
  Architect::NewTargetMeasurement(w.row());
  EXPECT_TRUE(TestRunning);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("5 ft. 0 in."));
  EXPECT_EQ(TargetMeasurementText, QStringLiteral("5 ft. 0 in."));
  EXPECT_EQ(AnswerMeasurementText, QStringLiteral("5 ft. 0 in."));
  EXPECT_EQ(Architect::ScaleTargetText[1], QStringLiteral("5 ft. 0 in."));
  EXPECT_EQ(Architect::TargetInchIndex[3], 0);
  EXPECT_EQ(Architect::TargetFootIndex[3], 10);
  EXPECT_EQ(Architect::TargetInchIndex[0], 7);
  EXPECT_EQ(Architect::TargetFootIndex[0], 3);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), ArchitectScaleWindow::kDarkBlue);
  // Markers and colours are the student's.
  EXPECT_EQ(w.footIndex(), 0);
  EXPECT_TRUE(redLines(w, w.row().footArray).empty());

  // The same row twice sets the same values again; the last row of the table can come.
  desk.queueRnd({60.5 / 238, 0.99999});
  Architect::NewTargetMeasurement(w.row());
  EXPECT_EQ(Architect::TargetFootIndex[3], 10);
  Architect::NewTargetMeasurement(w.row());
  EXPECT_EQ(TargetMeasurementText, QStringLiteral("19 ft. 11 in."));
}

TEST_F(ScaleTargetDraw, ADrawCreatesAWindowThatDoesNotExistYet) {
  const architect::ScaleRow& r = row("frmArchRuler_3_32");
  ASSERT_FALSE(forms::isLoaded(QString::fromLatin1(r.formName)));
  desk.queueRnd({0});
  Architect::NewTargetMeasurement(r);
  ASSERT_TRUE(forms::isLoaded(QString::fromLatin1(r.formName)));
  EXPECT_EQ(static_cast<ArchitectScaleWindow*>(forms::find(QString::fromLatin1(r.formName)))->lblMeasurement.Caption(),
            QStringLiteral("2 in."));
}
