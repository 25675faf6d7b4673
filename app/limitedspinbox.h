// A spin box whose typing is limited to a number of characters, digits only
// when asked, while every value within its range that the arrows or the
// program set shows whole: a length limit on the line edit itself would cut
// those too (a depth of 150 in a box that takes two typed digits, -1 in a box
// that takes digits only).
#pragma once
#include <QSpinBox>

class CLimitedSpinBox : public QSpinBox {
 public:
  CLimitedSpinBox(int typedLimit, bool digitsOnly, QWidget* parent = nullptr)
      : QSpinBox(parent), m_typedLimit(typedLimit), m_digitsOnly(digitsOnly) {}

 protected:
  QValidator::State validate(QString& input, int& pos) const override {
    // The minimum's own text ("forever") shows whole, as a set value does.
    if (!specialValueText().isEmpty() && input == specialValueText()) return QValidator::Acceptable;
    if (input != textFromValue(value())) {
      if (m_typedLimit > 0 && input.size() > m_typedLimit) return QValidator::Invalid;
      if (m_digitsOnly)
        for (QChar c : input)
          if (!c.isDigit()) return QValidator::Invalid;
    }
    return QSpinBox::validate(input, pos);
  }

 private:
  int m_typedLimit;
  bool m_digitsOnly;
};
