// The frame's commands as the user meets them: menus, tool bar, accelerators,
// prompts, the bars' toggles and About.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "tests/app/frame_fixture.h"

namespace {

using Commands = FrameTest;

struct Item {
  int id;  // 0: separator
  const char* label;
  const char* prompt;
  const char* tip;
};

struct Popup {
  const char* title;
  std::vector<Item> items;
};

const std::vector<Popup> kMenus{
    {"&File",
     {{57600, "&New\tCtrl+N", "Create a new document", "New"},
      {57601, "&Open...\tCtrl+O", "Open an existing document", "Open"},
      {57603, "&Save\tCtrl+S", "Save the active document", "Save"},
      {57604, "Save &As...", "Save the active document with a new name", "Save As"},
      {0, "", "", ""},
      {57607, "Export to swf\tCtrl+P", "Export to swf the active document", "Export to swf"},
      {32810, "Export to HTML5", "Export the active document as a self-contained HTML5 banner page",
       "Export to HTML5"},
      {32811, "Export banner &package...", "Export the banner page and its backup image as a ZIP for an ad network",
       "Export banner package"},
      {32812, "Export &backup image...", "Export a frame of the movie as a PNG or JPEG picture of its size",
       "Export backup image"},
      {32813, "Previe&w in browser", "Show the banner page in the web browser", "Preview in browser"},
      {0, "", "", ""},
      {57609, "Print Pre&view", "Display full pages", "Print Preview"},
      {57606, "P&rint Setup...", "Change the printer and printing options", "Print Setup"},
      {0, "", "", ""},
      {57616, "Recent File", "Open this document", ""},
      {0, "", "", ""},
      {57665, "E&xit", "Quit the application; prompts to save documents", "Exit"}}},
    {"&Edit",
     {{57643, "&Undo\tCtrl+Z", "Undo the last action", "Undo"},
      {57644, "&Redo\tCtrl+Y", "Redo the previously undone action", "Redo"},
      {0, "", "", ""},
      {57635, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard", "Cut"},
      {57634, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard", "Copy"},
      {57637, "&Paste\tCtrl+V", "Insert Clipboard contents", "Paste"},
      {57632, "&Delete\tDel", "Erase the selection", "Delete"}}},
    {"&View",
     {{59392, "&Toolbar", "Show or hide the toolbar", "Toggle ToolBar"},
      {59393, "&Status Bar", "Show or hide the status bar", "Toggle StatusBar"},
      {0, "", "", ""},
      {32830, "&Play\tEnter", "Play the movie in the canvas as the banner plays it; again to stop", "Play"},
      {32832, "&Onion skin", "Show the frames before and after the current one faintly, for the current layer",
       "Onion skin"}}},
    {"Options", {{32771, "swf options", "parameters of swf", ""}}},
    {"&Help", {{57664, "&About Zolt...", "Display program information, version number and copyright", "About"}}},
};

std::vector<QAction*> VisibleItems(QMenu* menu) {
  std::vector<QAction*> items;
  for (QAction* a : menu->actions())
    if (a->isVisible()) items.push_back(a);
  return items;
}

TEST_F(Commands, menu_bar_holds_the_five_popups_with_their_items_prompts_and_tips_in_order) {
  QList<QAction*> popups = frame().menuBar()->actions();
  ASSERT_EQ(popups.size(), qsizetype(kMenus.size()));
  for (std::size_t m = 0; m < kMenus.size(); ++m) {
    SCOPED_TRACE(kMenus[m].title);
    EXPECT_EQ(popups[qsizetype(m)]->text(), kMenus[m].title);
    std::vector<QAction*> items = VisibleItems(popups[qsizetype(m)]->menu());
    ASSERT_EQ(items.size(), kMenus[m].items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& want = kMenus[m].items[i];
      SCOPED_TRACE(want.label);
      EXPECT_EQ(items[i]->isSeparator(), want.id == 0);
      if (want.id == 0) continue;
      EXPECT_EQ(items[i]->data().toInt(), want.id);
      EXPECT_EQ(items[i]->text(), want.label);
      EXPECT_EQ(items[i]->statusTip(), want.prompt);
      if (*want.tip) {
        EXPECT_EQ(items[i]->toolTip(), want.tip);
      }
      // Shortcuts live in the accelerator table: the label shows them.
      EXPECT_TRUE(items[i]->shortcut().isEmpty());
    }
  }
}

TEST_F(Commands, undo_redo_and_the_empty_recent_file_entry_are_greyed_and_the_rest_enabled) {
  for (const Popup& popup : kMenus)
    for (const Item& item : popup.items) {
      if (item.id == 0) continue;
      SCOPED_TRACE(item.label);
      bool greyed = item.id == 57643 || item.id == 57644 || item.id == 57616;
      EXPECT_EQ(frame().Action(item.id)->isEnabled(), !greyed);
    }
}

TEST_F(Commands, tool_bar_holds_ten_buttons_with_pictures_and_three_gaps) {
  const int want[] = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57643, 57644, 0, 57607, 57664};
  const char* tips[] = {"New", "Open", "Save", "", "Cut", "Copy", "Paste", "", "Undo", "Redo", "", "Export to swf",
                        "About"};
  QList<QAction*> buttons = frame().ToolBar()->actions();
  ASSERT_EQ(buttons.size(), qsizetype(std::size(want)));
  EXPECT_EQ(frame().ToolBar()->iconSize(), QSize(16, 15));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    QAction* b = buttons[qsizetype(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(b->isSeparator(), want[i] == 0);
    if (want[i] == 0) continue;
    EXPECT_EQ(b->data().toInt(), want[i]);
    EXPECT_EQ(b->toolTip(), tips[i]);
    EXPECT_EQ(b->statusTip(), frame().Action(want[i])->statusTip());
    ASSERT_FALSE(b->icon().isNull());
    EXPECT_EQ(b->icon().pixmap(QSize(16, 15)).size(), QSize(16, 15));
  }
  // The ten pictures differ from each other.
  std::vector<QImage> pictures;
  for (QAction* b : buttons)
    if (!b->isSeparator()) pictures.push_back(b->icon().pixmap(QSize(16, 15)).toImage());
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
}

TEST_F(Commands, accelerator_table_maps_each_key_to_its_command) {
  const std::vector<std::pair<QKeySequence, int>> want{
      {QKeySequence(Qt::CTRL | Qt::Key_N), 57600},       {QKeySequence(Qt::CTRL | Qt::Key_O), 57601},
      {QKeySequence(Qt::CTRL | Qt::Key_S), 57603},       {QKeySequence(Qt::CTRL | Qt::Key_P), 57607},
      {QKeySequence(Qt::CTRL | Qt::Key_Z), 57643},       {QKeySequence(Qt::ALT | Qt::Key_Backspace), 57643},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), 57644},       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 57644},
      {QKeySequence(Qt::CTRL | Qt::Key_X), 57635},       {QKeySequence(Qt::SHIFT | Qt::Key_Delete), 57635},
      {QKeySequence(Qt::CTRL | Qt::Key_C), 57634},       {QKeySequence(Qt::CTRL | Qt::Key_Insert), 57634},
      {QKeySequence(Qt::CTRL | Qt::Key_V), 57637},       {QKeySequence(Qt::SHIFT | Qt::Key_Insert), 57637},
      {QKeySequence(Qt::Key_F6), 57680},                 {QKeySequence(Qt::SHIFT | Qt::Key_F6), 57681},
      {QKeySequence(Qt::Key_Delete), 57632},             {QKeySequence(Qt::Key_Backspace), 57632},
      {QKeySequence(Qt::Key_Return), 32830},             {QKeySequence(Qt::Key_Enter), 32830},
      {QKeySequence(Qt::Key_Escape), 32831},
  };
  std::vector<std::pair<QKeySequence, int>> have;
  for (QAction* a : frame().AcceleratorActions()) have.emplace_back(a->shortcut(), a->data().toInt());
  EXPECT_EQ(have, want);
}

class Keys : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame().show();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  }
  std::vector<int> Press(Qt::Key key, Qt::KeyboardModifiers mods) {
    f->commands.clear();
    QTest::keyClick(&frame(), key, mods);
    return f->commands;
  }
};

TEST_F(Keys, ctrl_p_exports_and_does_not_print) {
  EXPECT_EQ(Press(Qt::Key_P, Qt::ControlModifier), std::vector<int>{57607});
}

TEST_F(Keys, ctrl_s_runs_the_views_file_save) {
  EXPECT_EQ(Press(Qt::Key_S, Qt::ControlModifier), std::vector<int>{57603});
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_EQ(dialogs().fileRequests[0].defaultExt, "fat");
}

TEST_F(Keys, second_accelerators_reach_the_same_commands) {
  EXPECT_EQ(Press(Qt::Key_Delete, Qt::ShiftModifier), std::vector<int>{57635});
  EXPECT_EQ(Press(Qt::Key_Insert, Qt::ControlModifier), std::vector<int>{57634});
  EXPECT_EQ(Press(Qt::Key_Insert, Qt::ShiftModifier), std::vector<int>{57637});
}

TEST_F(Keys, undo_and_redo_keys_do_nothing_with_no_history_and_pane_keys_change_nothing) {
  EXPECT_TRUE(Press(Qt::Key_Z, Qt::ControlModifier).empty());
  EXPECT_TRUE(Press(Qt::Key_Backspace, Qt::AltModifier).empty());
  EXPECT_TRUE(Press(Qt::Key_Y, Qt::ControlModifier).empty());
  EXPECT_TRUE(Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier).empty());
  QString title = frame().windowTitle();
  EXPECT_EQ(Press(Qt::Key_F6, Qt::NoModifier), std::vector<int>{57680});
  EXPECT_EQ(Press(Qt::Key_F6, Qt::ShiftModifier), std::vector<int>{57681});
  EXPECT_EQ(frame().windowTitle(), title);
  EXPECT_TRUE(dialogs().fileRequests.empty());
  EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(Commands, view_menu_toggles_hide_and_show_the_bars) {
  frame().show();
  struct Case {
    int id;
    QWidget* bar;
  } cases[] = {{59392, frame().ToolBar()}, {59393, frame().statusBar()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QAction* toggle = frame().Action(c.id);
    ASSERT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(c.bar->isVisible());
    toggle->trigger();
    EXPECT_FALSE(c.bar->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(c.bar->isVisible());
    EXPECT_TRUE(toggle->isChecked());
  }
}

TEST_F(Commands, about_shows_bla_bla_bla_captioned_uau) {
  frame().Action(57664)->trigger();
  ASSERT_EQ(dialogs().messages.size(), 1u);
  EXPECT_EQ(dialogs().messages[0].first, "Bla-bla-bla");
  EXPECT_EQ(dialogs().messages[0].second, "uau");
}

TEST_F(Commands, exit_closes_the_frame_without_asking) {
  frame().show();
  frame().Action(57665)->trigger();
  EXPECT_FALSE(frame().isVisible());
  EXPECT_TRUE(dialogs().messages.empty());
  EXPECT_TRUE(dialogs().fileRequests.empty());
}

TEST_F(Commands, status_bar_shows_ready_when_idle_and_the_prompt_while_pointing) {
  frame().show();
  QStatusBar* bar = frame().statusBar();
  EXPECT_EQ(frame().MessagePane()->text(), "Ready");
  EXPECT_TRUE(frame().MessagePane()->isVisible());
  // What a menu item or button sends while the pointer is on it, then off it.
  QStatusTipEvent on(frame().Action(57600)->statusTip());
  QApplication::sendEvent(&frame(), &on);
  EXPECT_EQ(bar->currentMessage(), "Create a new document");
  EXPECT_FALSE(frame().MessagePane()->isVisible());
  QStatusTipEvent off{QString()};
  QApplication::sendEvent(&frame(), &off);
  EXPECT_TRUE(bar->currentMessage().isEmpty());
  EXPECT_TRUE(frame().MessagePane()->isVisible());
}

}  // namespace
