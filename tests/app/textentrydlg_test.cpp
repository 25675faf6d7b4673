// The text entry dialog: line metrics on OK, the Font button, cancelling.
#include <QApplication>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/textentrydlg.h"
#include "tests/app/frame_fixture.h"

namespace {

using TextEntry = FrameTest;

// Runs dlg modally, doing `then` once it shows.
int RunWith(CTextEntryDlg& dlg, std::function<void(CTextEntryDlg&)> then) {
  QTimer::singleShot(0, [&dlg, then] { then(dlg); });
  return dlg.exec();
}

TEST_F(TextEntry, ok_counts_the_lines_and_the_longest_and_joins_them_with_cr_lf) {
  struct Case {
    std::string text;
    int lines, longest;
  } cases[] = {{"ab\r\nabcd\r\n", 3, 4}, {"", 1, 0}, {"one line", 1, 8}, {"\xc3\xa9t\xc3\xa9", 1, 3}};
  for (const Case& c : cases) {
    CTextEntryDlg dlg;
    dlg.m_strText = c.text;
    const int r = RunWith(dlg, [&](CTextEntryDlg& d) {
      EXPECT_EQ(d.Edit()->toPlainText().toStdString(), QString::fromStdString(c.text).replace("\r\n", "\n").toStdString());
      d.OkButton()->click();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(dlg.m_nLineCount, c.lines) << c.text;
    EXPECT_EQ(dlg.m_nMaxLineLength, c.longest) << c.text;
    EXPECT_EQ(dlg.m_strText, c.text);
  }
}

TEST_F(TextEntry, is_a_modal_dialog_with_an_unwrapped_edit_ok_and_font) {
  CTextEntryDlg dlg;
  RunWith(dlg, [](CTextEntryDlg& d) {
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.windowTitle(), "About Zolt");
    EXPECT_EQ(d.Edit()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(d.OkButton()->isDefault());
    EXPECT_EQ(d.FontButton()->text(), "Font");
    EXPECT_EQ(d.focusWidget(), d.Edit());
    // Enter is a line break in the edit, not OK.
    QTest::keyClicks(d.Edit(), "ab");
    QTest::keyClick(d.Edit(), Qt::Key_Return);
    QTest::keyClicks(d.Edit(), "c");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Edit()->toPlainText(), "ab\nc");
    // A long line scrolls instead of wrapping.
    QTest::keyClicks(d.Edit(), QString(300, QChar('x')));
    EXPECT_EQ(d.Edit()->document()->blockCount(), 2);
    d.OkButton()->click();
  });
  EXPECT_EQ(dlg.m_strText, "ab\r\nc" + std::string(300, 'x'));
  EXPECT_EQ(dlg.m_nMaxLineLength, 301);
}

TEST_F(TextEntry, escape_cancels_and_leaves_the_text_and_metrics) {
  CTextEntryDlg dlg;
  dlg.m_strText = "keep";
  const int r = RunWith(dlg, [](CTextEntryDlg& d) {
    QTest::keyClicks(d.Edit(), "changed");
    QTest::keyClick(d.Edit(), Qt::Key_Escape);
  });
  EXPECT_EQ(r, QDialog::Rejected);
  EXPECT_EQ(dlg.m_strText, "keep");
  EXPECT_EQ(dlg.m_nLineCount, 0);
}

TEST_F(TextEntry, font_gives_whole_points_and_a_face_only_when_one_was_chosen) {
  std::vector<FontChoice> asked;
  std::vector<FontChoice> answers = {{0, "Serif", 105}, {0, "", 240}};
  CTextEntryDlg dlg(nullptr, [&](FontChoice& c) {
    asked.push_back(c);
    c.face = answers.front().face;
    c.sizeTenths = answers.front().sizeTenths;
    answers.erase(answers.begin());
    return true;
  });
  dlg.m_nPointSize = 14;
  const int r = RunWith(dlg, [](CTextEntryDlg& d) {
    d.FontButton()->click();
    EXPECT_EQ(d.m_nPointSize, 10) << "10.5 points: whole points";
    EXPECT_EQ(d.m_strFace, "Serif");
    d.FontButton()->click();
    d.reject();
  });
  EXPECT_EQ(r, QDialog::Rejected);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].height, -((14 * dlg.logicalDpiY() + 36) / 72)) << "the current size goes in";
  EXPECT_EQ(dlg.m_nPointSize, 24) << "kept though the dialog was cancelled";
  EXPECT_EQ(dlg.m_strFace, "Serif") << "an empty face leaves the face";
}

TEST_F(TextEntry, font_opens_qts_font_dialog_with_the_current_size_chosen) {
  CTextEntryDlg dlg;
  dlg.m_nPointSize = 17;
  dlg.m_strFace = "Before";
  RunWith(dlg, [](CTextEntryDlg& d) {
    QTimer::singleShot(0, [] {
      auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(fonts, nullptr);
      EXPECT_EQ(fonts->currentFont().pointSize(), 17);
      QFont f = fonts->currentFont();
      f.setPointSize(12);
      fonts->setCurrentFont(f);
      fonts->accept();
    });
    d.FontButton()->click();
    d.OkButton()->click();
  });
  EXPECT_EQ(dlg.m_nPointSize, 12);
  EXPECT_NE(dlg.m_strFace, "Before");
}

TEST_F(TextEntry, the_editor_gets_the_text_and_metrics_on_ok_and_the_font_choice_always) {
  TextEntryData data;
  data.text = "a\r\nbcd";
  data.pointSize = 10;
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<CTextEntryDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    QTest::keyClick(dlg->Edit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(dlg->Edit(), "ef");
    dlg->OkButton()->click();
  });
  EXPECT_EQ(RunTextEntryDialog(data), IDOK);
  EXPECT_EQ(data.text, "a\r\nbcdef");
  EXPECT_EQ(data.lineCount, 2);
  EXPECT_EQ(data.maxLineLength, 5);
  // A hand-edited file's bare line feeds and carriage returns are lines too.
  data.text = "a\nb\rc";
  QTimer::singleShot(0, [] { qobject_cast<CTextEntryDlg*>(QApplication::activeModalWidget())->OkButton()->click(); });
  EXPECT_EQ(RunTextEntryDialog(data), IDOK);
  EXPECT_EQ(data.text, "a\r\nb\r\nc");
  EXPECT_EQ(data.lineCount, 3);
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  TextEntryData fresh;
  EXPECT_EQ(RunTextEntryDialog(fresh), IDCANCEL);
  EXPECT_TRUE(fresh.text.empty()) << "so the text tool makes nothing";
}

}  // namespace
