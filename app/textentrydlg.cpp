#include "app/textentrydlg.h"

#include <QFontDialog>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <algorithm>

#include "platform/fontface.h"

namespace {
// The dialog's layout in dialog units: a quarter of the average character
// width across, an eighth of the character height down.
struct Dlu {
  double x, y;
  QRect operator()(int l, int t, int w, int h) const {
    return QRect(int(l * x + 0.5), int(t * y + 0.5), int(w * x + 0.5), int(h * y + 0.5));
  }
};

// Every line break the editor draws as one (a bare CR or LF too) is one
// line of the edit box.
QString FromCrLf(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

std::string ToCrLf(QString s) {
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return s.toStdString();
}

// Qt's font dialog with the size preselected; tenths of a point come back.
bool ChooseWithQt(QWidget* parent, FontChoice& choice, int pointSize) {
  QFont initial;
  if (pointSize > 0) initial.setPointSize(pointSize);
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return false;
  choice.face = FaceFamily(f.family().toStdString());
  const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
  choice.sizeTenths = int(points * 10.0 + 0.5);
  return true;
}
}  // namespace

CTextEntryDlg::CTextEntryDlg(QWidget* parent, FontChooser chooseFont)
    : QDialog(parent), m_chooseFont(std::move(chooseFont)) {
  setWindowTitle(QStringLiteral("About Zolt"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  const QFontMetrics fm(font());
  const Dlu dlu{fm.averageCharWidth() / 4.0, fm.height() / 8.0};
  setFixedSize(dlu(0, 0, 276, 153).size());

  m_edit = new QPlainTextEdit(this);
  m_edit->setObjectName(QStringLiteral("text"));
  m_edit->setGeometry(dlu(7, 7, 262, 123));
  m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_edit->setTabChangesFocus(true);

  m_font = new QPushButton(QStringLiteral("Font"), this);
  m_font->setObjectName(QStringLiteral("font"));
  m_font->setGeometry(dlu(117, 132, 33, 14));
  m_font->setAutoDefault(false);
  connect(m_font, &QPushButton::clicked, this, [this] { OnFont(); });

  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("ok"));
  m_ok->setGeometry(dlu(237, 132, 32, 14));
  m_ok->setDefault(true);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(m_edit, m_font);
  setTabOrder(m_font, m_ok);
}

int CTextEntryDlg::exec() {
  m_edit->setPlainText(FromCrLf(m_strText));
  m_edit->setFocus();
  return QDialog::exec();
}

void CTextEntryDlg::accept() {
  // No word wrap: one line per block, and an empty text is one empty line.
  QTextDocument* doc = m_edit->document();
  m_nLineCount = doc->blockCount();
  m_strText = ToCrLf(m_edit->toPlainText());
  m_nMaxLineLength = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    m_nMaxLineLength = std::max(m_nMaxLineLength, int(b.text().toUcs4().size()));
  QDialog::accept();
}

void CTextEntryDlg::OnFont() {
  FontChoice choice;
  choice.height = -((m_nPointSize * logicalDpiY() + 36) / 72);
  const bool ok = m_chooseFont ? m_chooseFont(choice) : ChooseWithQt(this, choice, m_nPointSize);
  if (!ok) return;
  m_nPointSize = choice.sizeTenths / 10;
  if (!choice.face.empty()) m_strFace = choice.face;
}

int RunTextEntryDialog(TextEntryData& data) {
  CTextEntryDlg dlg;
  dlg.m_strText = data.text;
  dlg.m_strFace = data.face;
  dlg.m_nPointSize = data.pointSize;
  const int result = dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  data.face = dlg.m_strFace;
  data.pointSize = dlg.m_nPointSize;
  if (result == IDOK) {
    data.text = dlg.m_strText;
    data.lineCount = dlg.m_nLineCount;
    data.maxLineLength = dlg.m_nMaxLineLength;
  }
  return result;
}
