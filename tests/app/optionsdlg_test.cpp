// The movie options dialog: its boxes, ranges and typing limits, the
// background colour, the address check, and what reaches the editor.
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/optionsdlg.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/real_dialogs.h"

namespace {

using OptionsDialog = FrameTest;

// Runs dlg modally, doing `then` once it shows.
int RunWith(COptionsDlg& dlg, std::function<void(COptionsDlg&)> then) {
  // The zero timer cannot fire until exec() below starts its event loop, so then finds the dialog
  // already shown. Holding dlg by reference is fine because exec() does not return before the
  // dialog closes.
  QTimer::singleShot(0, [&dlg, then] {
    then(dlg);
    // A step that forgot to close the dialog would leave exec() running and hang the whole test
    // program, so this records a failure and rejects instead.
    if (dlg.isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dlg.reject();
    }
  });
  return dlg.exec();
}

// The common starting point, set before RunWith. Plays, end frame and last frame are left at the
// dialog's own defaults, which the play time test relies on.
void Fill(COptionsDlg& dlg) {
  dlg.m_nMovieWidth = 400, dlg.m_nMovieHeight = 300, dlg.m_nRate = 12, dlg.m_nCompression = 9;
  dlg.m_crBackground = RGB(255, 255, 255);
  dlg.m_strURL = "http://example.com/";
}

// Reads the line edit inside the box, not value(), so that words such as "forever" and half-typed
// digits are compared as the user sees them.
QString Text(QSpinBox* box) { return box->findChild<QLineEdit*>()->text(); }

// Replaces the box's text by what is typed.
void Type(QSpinBox* box, const QString& keys) {
  // Selecting everything lets the first accepted key replace the old text. The keys are sent one
  // by one, so the box can drop each character it does not take, as with "1x+9", which leaves
  // "19".
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, keys);
}

TEST_F(OptionsDialog, shows_the_callers_values_in_four_ranged_boxes_and_hands_them_back_on_ok) {
  COptionsDlg dlg;
  Fill(dlg);
  const int r = RunWith(dlg, [](COptionsDlg& d) {
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.windowTitle(), "SWF options");
    EXPECT_TRUE(d.OkButton()->isDefault());
    EXPECT_TRUE(d.OkButton()->isEnabled());
    EXPECT_FALSE(d.AddressWarning()->isVisible());
    struct Box {
      QSpinBox* box;
      int lo, hi;
      const char* shown;
    } boxes[] = {{d.WidthBox(), 0, 1200, "400"},
                 {d.HeightBox(), 0, 999, "300"},
                 {d.RateBox(), 0, 200, "12"},
                 {d.CompressionBox(), -1, 9, "9"}};
    // Both ends of the range are checked along with the first text, since compression alone
    // reaches below zero.
    for (const Box& b : boxes) {
      SCOPED_TRACE(b.shown);
      EXPECT_EQ(b.box->minimum(), b.lo);
      EXPECT_EQ(b.box->maximum(), b.hi);
      EXPECT_EQ(Text(b.box), b.shown);
    }
    EXPECT_EQ(d.AddressEdit()->text(), "http://example.com/");
    Type(d.WidthBox(), "0");
    Type(d.HeightBox(), "0");  // size 0 is taken like any other
    Type(d.RateBox(), "25");
    Type(d.CompressionBox(), "4");
    d.AddressEdit()->setText("https://example.org/go?x=1");
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(r, QDialog::Accepted);
  EXPECT_EQ(dlg.m_nMovieWidth, 0);
  EXPECT_EQ(dlg.m_nMovieHeight, 0);
  EXPECT_EQ(dlg.m_nRate, 25);
  EXPECT_EQ(dlg.m_nCompression, 4);
  EXPECT_EQ(dlg.m_strURL, "https://example.org/go?x=1");
}

TEST_F(OptionsDialog, typing_takes_digits_only_and_a_few_while_values_from_the_arrows_or_the_caller_show_whole) {
  COptionsDlg dlg;
  Fill(dlg);
  dlg.m_nCompression = 0;
  dlg.m_nMovieWidth = 5000;  // beyond the range: shown as its end
  RunWith(dlg, [](COptionsDlg& d) {
    EXPECT_EQ(Text(d.WidthBox()), "1200");
    // The fourth digit is dropped, not the first, so 123 stays and is what OK hands back.
    Type(d.HeightBox(), "1234");
    EXPECT_EQ(Text(d.HeightBox()), "123");
    Type(d.RateBox(), "1x+9");
    EXPECT_EQ(Text(d.RateBox()), "19");
    Type(d.CompressionBox(), "-1");
    EXPECT_EQ(Text(d.CompressionBox()), "1") << "no minus sign typed";
    // Two steps down from the typed 1: first 0, then -1, the box's minimum.
    QTest::keyClick(d.CompressionBox(), Qt::Key_Down);
    QTest::keyClick(d.CompressionBox(), Qt::Key_Down);
    EXPECT_EQ(Text(d.CompressionBox()), "-1") << "but the arrows reach -1";
    // Leaving a spin box is when it may correct its text, so a value that cannot be typed has to
    // survive this too.
    d.CompressionBox()->clearFocus();
    EXPECT_EQ(Text(d.CompressionBox()), "-1") << "and it stays";
    // Set by code and not by keys: all three digits must show.
    d.RateBox()->setValue(200);
    EXPECT_EQ(Text(d.RateBox()), "200");
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  });
  // The width was never touched, yet OK replaces the caller's 5000 by the 1200 the box showed.
  EXPECT_EQ(dlg.m_nMovieWidth, 1200);
  EXPECT_EQ(dlg.m_nMovieHeight, 123);
  EXPECT_EQ(dlg.m_nRate, 200);
  EXPECT_EQ(dlg.m_nCompression, -1);
}

TEST_F(OptionsDialog, the_background_button_starts_from_the_colour_and_cancel_or_the_close_box_keep_everything) {
  // The chooser stands in for the colour dialog, so no second modal window opens. It notes the
  // colour it was started with and always answers with the same red.
  std::vector<COLORREF> asked;
  auto chooser = [&asked](COLORREF initial, COLORREF& chosen) {
    asked.push_back(initial);
    chosen = RGB(200, 0, 0);
    return true;
  };
  for (const char* way : {"ok", "cancel", "close box"}) {
    SCOPED_TRACE(way);
    COptionsDlg dlg(nullptr, chooser);
    Fill(dlg);
    const int r = RunWith(dlg, [way](COptionsDlg& d) {
      QTest::mouseClick(d.BackgroundButton(), Qt::LeftButton);
      Type(d.WidthBox(), "640");
      // way is a plain char pointer, so it is compared through std::string to match the letters
      // and not the addresses.
      if (way == std::string("ok"))
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
      else if (way == std::string("cancel"))
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
      else
        d.close();
    });
    // One click must ask exactly once. The list is emptied below so that the next way out is
    // counted from zero.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], RGB(255, 255, 255));
    asked.clear();
    const bool ok = way == std::string("ok");
    // Closing the window counts as a rejection for QDialog, the same as Cancel.
    EXPECT_EQ(r, ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(dlg.m_nMovieWidth, ok ? 640 : 400);
    // The dialog's own field holds the colour; what the caller reads on OK only.
    EXPECT_EQ(dlg.m_crBackground, RGB(200, 0, 0));
  }
}

TEST_F(OptionsDialog, only_an_http_or_https_address_can_be_taken_and_the_dialog_says_why_before_ok) {
  struct Case {
    std::string url;
    const char* says;  // empty: accepted
  } cases[] = {
      {"javascript:alert(document.cookie)", "only http:// and https://"},
      {"file:///etc/passwd", "only http:// and https://"},
      {"", "Give the address"},
      {"ftp://example.com/", "only http:// and https://"},
      {"http://", "host name"},
      {"https:///path", "host name"},
      {"http://exa mple.com/", "spaces"},
      {"http://example.com/" + std::string(70000, 'a'), "too long"},
      {"HTTPS://Example.com/Banner", ""},
      {"http://example.com:8080/a?b=c#d", ""},
  };
  for (const Case& c : cases) {
    // Only the first 40 characters go into the trace, or the overlong address would flood a
    // failure message.
    SCOPED_TRACE("address " + c.url.substr(0, 40));
    COptionsDlg dlg;
    Fill(dlg);
    // Differs from each address tried, so the last check can tell a refused address from one that
    // was stored.
    dlg.m_strURL = "http://start.example/";
    const bool good = *c.says == 0;
    const int r = RunWith(dlg, [&](COptionsDlg& d) {
      d.AddressEdit()->setFocus();
      d.AddressEdit()->clear();
      // The overlong address goes in at one stroke, not as some 70,000 separate key presses.
      if (c.url.size() < 100)
        QTest::keyClicks(d.AddressEdit(), QString::fromStdString(c.url));
      else
        d.AddressEdit()->insert(QString::fromStdString(c.url));
      EXPECT_EQ(d.OkButton()->isEnabled(), good);
      EXPECT_EQ(d.AddressWarning()->isVisible(), !good);
      if (!good) { EXPECT_NE(d.AddressWarning()->text().toStdString().find(c.says), std::string::npos); }
      // For a good address this already accepts and closes the dialog, hence the return below. For
      // a bad one OK is disabled and the key must do nothing.
      QTest::keyClick(d.AddressEdit(), Qt::Key_Return);  // the default button's key
      if (good) return;
      EXPECT_TRUE(d.isVisible()) << "not taken";
      // Calling accept() goes round the disabled button, so the dialog has to check the address
      // here as well. Cancel then closes it, or RunWith would report it as still open.
      d.accept();
      EXPECT_TRUE(d.isVisible()) << "not even when asked directly";
      QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(r, good ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(dlg.m_strURL, good ? c.url : "http://start.example/");
  }
}

TEST_F(OptionsDialog, plays_and_the_end_frame_show_their_defaults_in_words_and_the_play_time_as_they_change) {
  COptionsDlg dlg;
  Fill(dlg);
  dlg.m_nLastFrame = 120;  // 10 s at 12 frames a second
  const int r = RunWith(dlg, [](COptionsDlg& d) {
    EXPECT_EQ(d.PlaysBox()->minimum(), 0);
    EXPECT_EQ(d.PlaysBox()->maximum(), 99);
    EXPECT_EQ(d.EndFrameBox()->minimum(), 0);
    EXPECT_EQ(d.EndFrameBox()->maximum(), 499);
    EXPECT_EQ(Text(d.PlaysBox()), "forever");
    EXPECT_EQ(Text(d.EndFrameBox()), "the last in use, 120");
    // An endless banner breaks both limits, so both notes appear. One play of 120 frames at 12 a
    // second takes 10 s and gets none; two take 20 s, past 15 but within 30, and get only the
    // second.
    EXPECT_EQ(d.PlayTimeNote()->text(),
              "The banner plays forever. Google Ads and Display & Video 360 want the animation to stop within 30 s. "
              "IAB's LEAN guidance wants the animation to stop within 15 s.");
    Type(d.PlaysBox(), "1");
    EXPECT_EQ(d.PlayTimeNote()->text(), "The banner plays for 10 s.");
    Type(d.PlaysBox(), "2");
    EXPECT_EQ(d.PlayTimeNote()->text(),
              "The banner plays for 20 s. IAB's LEAN guidance wants the animation to stop within 15 s.");
    // The end frame shortens only the last play: 120 frames, then 30 more, make 150, and 150 / 12
    // is 12.5 s. Two plays of 30 frames would be just 5 s.
    Type(d.EndFrameBox(), "30");
    EXPECT_EQ(d.PlayTimeNote()->text(), "The banner plays for 12.5 s.");
    Type(d.EndFrameBox(), "3x1");
    EXPECT_EQ(Text(d.EndFrameBox()), "31") << "digits only";
    // With the end frame at 31 the count is 120 + 31 = 151 frames, and 151 / 12 = 12.58 is shown
    // as 12.6.
    Type(d.RateBox(), "0");
    EXPECT_EQ(d.PlayTimeNote()->text(), "The banner plays for 12.6 s.") << "rate 0 plays at 12";
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(r, QDialog::Accepted);
  EXPECT_EQ(dlg.m_nPlays, 2);
  EXPECT_EQ(dlg.m_nEndFrame, 31);
  // The arrows reach the words back, and OK takes 0 for them.
  COptionsDlg again;
  // The last frame is not set this time, so the words for the end frame come without a number.
  Fill(again);
  again.m_nPlays = 1, again.m_nEndFrame = 1;
  RunWith(again, [](COptionsDlg& d) {
    // One step down from 1 reaches 0 in both boxes, the value that shows as words.
    QTest::keyClick(d.PlaysBox(), Qt::Key_Down);
    QTest::keyClick(d.EndFrameBox(), Qt::Key_Down);
    EXPECT_EQ(Text(d.PlaysBox()), "forever");
    EXPECT_EQ(Text(d.EndFrameBox()), "the last in use");
    d.PlaysBox()->clearFocus();
    d.EndFrameBox()->clearFocus();
    EXPECT_EQ(Text(d.PlaysBox()), "forever") << "and they stay";
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(again.m_nPlays, 0);
  EXPECT_EQ(again.m_nEndFrame, 0);
}

// The editor's options command with the real dialog and Qt's colour dialog.
TEST_F(OptionsDialog, the_editor_takes_minus_one_from_the_arrows_and_nothing_after_a_colour_and_cancel) {
  dialogs().options.push_back([](OptionsData& d) { return RunOptionsDialog(d, 3); });
  // Registered before Run, which does not come back until the modal dialog has closed.
  WhenShown<COptionsDlg>([](COptionsDlg* d) {
    for (int i = 0; i < 10; ++i) QTest::keyClick(d->CompressionBox(), Qt::Key_Down);  // 9 down to -1, and no further
    EXPECT_EQ(Text(d->CompressionBox()), "-1");
    QTest::mouseClick(d->OkButton(), Qt::LeftButton);
  });
  Run(ID_SWF_OPTIONS);
  EXPECT_EQ(view().m_nCompression, -1);

  dialogs().options.push_back([](OptionsData& d) { return RunOptionsDialog(d, 3); });
  // Shows that the inner handler really ran; without it, a colour dialog that never opened would
  // skip its checks unnoticed.
  bool coloured = false;
  WhenShown<COptionsDlg>([&coloured](COptionsDlg* d) {
    // Has to be waiting before the background button is clicked, because that click returns only
    // after the colour dialog is done.
    WhenShown<QColorDialog>([&coloured](QColorDialog* c) {
      EXPECT_EQ(c->currentColor(), QColor(255, 255, 255));
      c->setCurrentColor(QColor(0, 0, 200));
      c->accept();
      coloured = true;
    });
    Type(d->WidthBox(), "800");
    QTest::mouseClick(d->BackgroundButton(), Qt::LeftButton);
    EXPECT_TRUE(coloured);
    EXPECT_EQ(d->m_crBackground, RGB(0, 0, 200));
    QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
  });
  Run(ID_SWF_OPTIONS);
  EXPECT_TRUE(coloured);
  // The dialog's own field had turned blue, but Cancel keeps that and the typed 800 from the view.
  // Compression still holds the -1 accepted in the first round.
  EXPECT_EQ(view().m_crBackground, RGB(255, 255, 255));
  EXPECT_EQ(view().m_nMovieWidth, 400);
  EXPECT_EQ(view().m_nCompression, -1);
}

}  // namespace
