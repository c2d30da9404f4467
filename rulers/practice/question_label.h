#pragma once
// The question label of a window that asks for targets. The target generators
// and the predefined-test loader write the question into the label of a fixed
// window; each window binds an adapter for its lblMeasurement when it loads and
// unbinds it when it unloads. A window without a bound label shows nothing.
#include <QString>

#include <cstdint>

class QuestionLabel {
 public:
  virtual ~QuestionLabel() = default;
  virtual void setForeColor(std::uint32_t bgr) = 0;  // &HBBGGRR
  virtual void setCaption(const QString& caption) = 0;
};

// The windows that receive targets from the Tavorin module.
enum class TargetWindow {
  EnglishLevel1, EnglishLevel2, EnglishLevel3, EnglishLevel4,
  ThirtySecond, SixtyFourth,
  MetricLevel1, MetricLevel2, MetricLevel3,
  Count
};

// Dark blue: the colour of every question text.
constexpr std::uint32_t kQuestionColor = 0xC00000;

// Binds `label` (not owned) as the question label of `window`; nullptr unbinds.
void BindQuestionLabel(TargetWindow window, QuestionLabel* label);
// Unbinds `label` from `window` if it is the one bound there (a window that
// unloads after another instance bound itself leaves that one alone).
void UnbindQuestionLabel(TargetWindow window, QuestionLabel* label);
QuestionLabel* BoundQuestionLabel(TargetWindow window);

// Shows `text` as the question of `window`: colour first, then the caption.
// Does nothing when no label is bound.
void ShowQuestion(TargetWindow window, const QString& text);
