// The movie options dialog ("SWF options"): the movie's size, frame rate,
// compression level, how often the banner plays and the frame it ends on,
// click-through address and background colour. The
// caller fills the value fields, runs it modally and reads them back after
// OK only; Cancel and the close box leave them as they were, a background
// colour already chosen included.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "base/result.h"
#include "platform/host.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class COptionsDlg : public QDialog {
  Q_OBJECT
 public:
  // Picks a colour starting from initial; false on cancel.
  using ColorChooser = std::function<bool(COLORREF initial, COLORREF& chosen)>;

  // Without a chooser, Qt's colour dialog is opened.
  explicit COptionsDlg(QWidget* parent = nullptr, ColorChooser chooseColor = {});

  int m_nMovieWidth = 0;
  int m_nMovieHeight = 0;
  int m_nRate = 0;
  int m_nCompression = 0;
  COLORREF m_crBackground = 0;
  std::string m_strURL;
  int m_nPlays = 0;     // 0: for ever
  int m_nEndFrame = 0;  // 0: the last frame in use
  // Shown, not edited: the last frame in use, which the end frame's
  // default names and the play time counts.
  int m_nLastFrame = 0;

  QSpinBox* WidthBox() const { return m_width; }
  QSpinBox* HeightBox() const { return m_height; }
  QSpinBox* RateBox() const { return m_rate; }
  QSpinBox* CompressionBox() const { return m_compression; }
  QSpinBox* PlaysBox() const { return m_plays; }
  QSpinBox* EndFrameBox() const { return m_endFrame; }
  // How long the banner moves with the values shown, and what the ad
  // networks say of that.
  QLabel* PlayTimeNote() const { return m_playTime; }
  QLineEdit* AddressEdit() const { return m_url; }
  QPushButton* BackgroundButton() const { return m_background; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  // Says what is wrong with the address; hidden while it is a good one.
  QLabel* AddressWarning() const { return m_warning; }

  int exec() override;     // fills the controls from the fields first
  void accept() override;  // the controls' values into the fields

 private:
  // The constructor's steps: the value fields; the buttons and the address
  // warning; the layout and the tab order.
  void MakeFields();
  void MakeButtons();
  void LayOut();
  void OnBackgroundColor();
  void CheckAddress();
  void ShowPlayTime();

  QSpinBox* m_width;
  QSpinBox* m_height;
  QSpinBox* m_rate;
  QSpinBox* m_compression;
  QSpinBox* m_plays;
  QSpinBox* m_endFrame;
  QLabel* m_playTime;
  QLineEdit* m_url;
  QPushButton* m_background;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QLabel* m_warning;
  ColorChooser m_chooseColor;
};

// Whether the movie's button can open this address (an http or https
// address with a host, without spaces, short enough for the movie); when it
// cannot, why not.
Status CheckClickThroughAddress(const std::string& url);

// Runs the dialog modally for the editor; the values come back on OK only.
// lastFrame: the drawing's last frame in use.
int RunOptionsDialog(OptionsData& data, int lastFrame);
