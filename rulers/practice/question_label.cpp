#include "rulers/practice/question_label.h"

#include <array>

namespace {

std::array<QuestionLabel*, static_cast<int>(TargetWindow::Count)> boundLabels{};

QuestionLabel*& slot(TargetWindow window) { return boundLabels.at(static_cast<std::size_t>(window)); }

}  // namespace

void BindQuestionLabel(TargetWindow window, QuestionLabel* label) { slot(window) = label; }

void UnbindQuestionLabel(TargetWindow window, QuestionLabel* label) {
  if (slot(window) == label) slot(window) = nullptr;
}

QuestionLabel* BoundQuestionLabel(TargetWindow window) { return slot(window); }

void ShowQuestion(TargetWindow window, const QString& text) {
  QuestionLabel* label = slot(window);
  if (!label) return;
  label->setForeColor(kQuestionColor);
  label->setCaption(text);
}
