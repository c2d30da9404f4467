// Every text a metric window puts in its question label is readable whole:
// the feedback and every target its level can draw, inside the label, and the
// label clear of the run's buttons and inside its frame.
#include "metric_fixture.h"

#include "rulers/inch/target_tables.h"

#include <QFontMetrics>

namespace {

class MetricQuestionLabel : public MetricFixture {};

TEST_F(MetricQuestionLabel, EveryTextFitsAndLeavesTheButtonsFree) {
  const TargetTable tables[] = {TargetTable::MetricCentimetre, TargetTable::MetricHalfCentimetre,
                                TargetTable::MetricUnitEquivalent};
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    MetricRulerWindow& w = window(level);
    Label& label = w.lblMeasurement;
    std::vector<QString> texts = {QStringLiteral("That is Correct!"), QStringLiteral("That is Incorrect, Try Again!"),
                                  QStringLiteral("That is Incorrect"), QStringLiteral("Correct Measurement!")};
    for (const TargetEntry& e : TargetTableEntries(tables[level - 1])) texts.push_back(e.text);
    for (const QString& text : texts) {
      label.setCaption(text);
      const QRect box = label.contentsRect();
      const QRect used = QFontMetrics(label.font()).boundingRect(
          box, static_cast<int>(label.alignment()) | Qt::TextWordWrap, text);
      EXPECT_TRUE(box.contains(used)) << text.toStdString();
      EXPECT_GE(label.font().pointSizeF(), 12) << text.toStdString();
      EXPECT_TRUE(label.parentWidget()->rect().contains(label.geometry())) << text.toStdString();
      for (QWidget* b : std::initializer_list<QWidget*>{&w.cmdNextFact, &w.cmdCheckMeasurement, &w.cmdEnd}) {
        ASSERT_EQ(b->parentWidget(), label.parentWidget());
        EXPECT_FALSE(label.geometry().intersects(b->geometry())) << text.toStdString();
      }
    }
  }
}

}  // namespace
