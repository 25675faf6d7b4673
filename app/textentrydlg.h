// The text entry dialog: a multi-line edit for the text of a text object,
// with OK and a Font button that picks the face and the whole point size.
// Escape and the close box cancel. Caption "About Zolt".
#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "platform/host.h"

class QPlainTextEdit;
class QPushButton;

class CTextEntryDlg : public QDialog {
  Q_OBJECT
 public:
  // Chooses a font: in, the height of the current size (negative: pixels);
  // out, a face (may be empty) and a size in tenths of a point. False on cancel.
  using FontChooser = std::function<bool(FontChoice&)>;

  // Without a chooser, Qt's font dialog is opened.
  explicit CTextEntryDlg(QWidget* parent = nullptr, FontChooser chooseFont = {});

  // In and out. Lines are separated by CR LF.
  std::string m_strText;
  std::string m_strFace;  // changed only by the Font button
  int m_nPointSize = 10;  // changed only by the Font button
  // Out, set by OK only.
  int m_nLineCount = 0;
  int m_nMaxLineLength = 0;

  QPlainTextEdit* Edit() const { return m_edit; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* FontButton() const { return m_font; }

  int exec() override;  // puts m_strText into the edit first
  void accept() override;  // OnOK: line metrics and the text

 private:
  void OnFont();

  QPlainTextEdit* m_edit;
  QPushButton* m_ok;
  QPushButton* m_font;
  FontChooser m_chooseFont;
};

// Runs the dialog modally for the editor: the text, face and size go in;
// on OK the text and the line metrics come back, and the Font button's choice
// comes back whether or not the dialog was then cancelled.
int RunTextEntryDialog(TextEntryData& data);
