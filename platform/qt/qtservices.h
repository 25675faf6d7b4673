// Qt implementations of the desktop services: dialogs, message boxes,
// popup menus, opening addresses, and the user's settings.
#pragma once
#include <QWidget>
#include <functional>

#include "platform/host.h"
#include "platform/settings.h"

class QtDialogs : public IDialogs {
 public:
  // The text entry and options dialogs are the application's own; it hands
  // them in so the platform layer stays free of application code.
  using TextEntryRunner = std::function<int(TextEntryData&)>;
  using OptionsRunner = std::function<int(OptionsData&)>;
  using StatusRunner = std::function<void(const std::string&)>;

  explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
  void SetTextEntryRunner(TextEntryRunner r) { m_textEntry = std::move(r); }
  void SetOptionsRunner(OptionsRunner r) { m_options = std::move(r); }
  // The main window's status bar, which the platform layer does not know.
  void SetStatusRunner(StatusRunner r) { m_status = std::move(r); }

  bool FileDialog(const FileDialogRequest& request, std::string& path) override;
  bool ChooseColor(COLORREF initial, COLORREF& chosen) override;
  bool ChooseFont(FontChoice& choice) override;
  int TextEntry(TextEntryData& data) override;
  int Options(OptionsData& data) override;
  int EasingCurve(EasingPoints& points) override;
  void MessageBox(const std::string& text, const std::string& caption) override;
  void WarningBox(const std::string& text, const std::string& caption) override;
  int TrackPopupMenu(const std::vector<MenuItem>& items, int x, int y) override;
  void ShowStatus(const std::string& text) override;
  int AskSaveChanges(const std::string& text, const std::string& caption) override;
  int AskYesNo(const std::string& text, const std::string& caption) override;
  int AskRestore(const std::string& text, const std::string& caption) override;
  bool AskNumber(const std::string& text, const std::string& caption, int& value, int lo, int hi) override;
  bool AskChoice(const std::string& text, const std::string& caption, const std::vector<std::string>& items,
                 int& chosen) override;

 private:
  QWidget* m_parent;
  TextEntryRunner m_textEntry;
  OptionsRunner m_options;
  StatusRunner m_status;
};

class QtShell : public IShell {
 public:
  bool OpenUrl(const std::string& url) override;
  bool OpenFile(const std::string& path) override;
};

// The organisation and application under which the settings are kept.
inline constexpr const char* kSettingsOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kSettingsApplication = "zolt";

// The sponsor addresses, the default click-through address and the backup
// image's JPEG quality from the user's settings, with the built-in defaults
// for what is not set (or, for the quality, not a number from 1 to 100).
// The editor writes the missing ones into the settings, so the user finds
// them there to change; the command line leaves the settings as they are.
enum class MissingSettings { Write, Leave };
ZoltSettings LoadSettings(MissingSettings missing = MissingSettings::Write);
