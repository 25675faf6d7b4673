/*
 * Shows a modal dialog for the movie's export settings and hands the edited values back to the
 * caller. RunOptionsDialog copies the settings into the dialog's members, exec() moves them into
 * the widgets, and accept() reads the widgets back into the members. The settings themselves are
 * written only after OK. While the dialog is open, edits to the numbers refresh the play time
 * text, and edits to the address run the check that enables or disables OK.
 */
#include "app/optionsdlg.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cctype>

#include "app/limitedspinbox.h"
#include "delivery/playtime.h"
#include "document/settings.h"
#include "platform/qt/qtdc.h"

namespace L = settings_limits;

namespace {
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

// The checks run from the general to the particular and the first that fails supplies the message,
// so an empty address is asked for rather than called a wrong scheme.
Status CheckClickThroughAddress(const std::string& url) {
  if (url.empty()) return Status::fail("Give the address the movie's button opens: an http:// or https:// address.");
  // Counts bytes of UTF-8, not characters: an accented letter takes two or more. The field's own
  // limit counts UTF-16 units, so such an address can be refused here although the field took all
  // of it.
  if (url.size() > L::kMaxUrlBytes)
    return Status::fail("The address is too long: at most " + std::to_string(L::kMaxUrlBytes) +
                        " bytes fit in the movie.");
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
    return Status::fail("The movie's button opens only http:// and https:// addresses.");
  for (char c : url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and the test
    // below would refuse non-ASCII letters as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u == 0x7F) return Status::fail("The address may not hold spaces or control characters.");
  }
  if (!IsWebAddress(url)) return Status::fail("The address needs a host name after http:// or https://.");
  return {};
}

COptionsDlg::COptionsDlg(QWidget* parent, ColorChooser chooseColor)
    : QDialog(parent), m_chooseColor(std::move(chooseColor)) {
  setWindowTitle(QStringLiteral("SWF options"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // Fields and buttons must both exist before LayOut places them and chains their tab order.
  MakeFields();
  MakeButtons();
  LayOut();
}

void COptionsDlg::MakeFields() {
  // Digits only, and only so many typed; the arrows reach the whole range
  // (-1 for the compression only by them).
  auto spin = [this](const char* name, int typed, int lo, int hi) {
    auto* box = new CLimitedSpinBox(typed, true, this);
    box->setObjectName(QString::fromUtf8(name));
    box->setRange(lo, hi);
    return box;
  };
  m_width = spin("width", 4, 0, L::kMaxWidth);
  m_height = spin("height", 3, 0, L::kMaxHeight);
  m_rate = spin("rate", 3, 0, L::kMaxRate);
  m_compression = spin("compression", 2, L::kMinCompression, L::kMaxCompression);
  m_plays = spin("plays", 2, 0, L::kMaxPlays);
  // A spin box shows its special text in place of its minimum, so 0 plays reads "forever".
  m_plays->setSpecialValueText(QStringLiteral("forever"));
  m_endFrame = spin("endFrame", 3, 0, L::kMaxEndFrame);
  m_playTime = new QLabel(this);
  m_playTime->setObjectName(QStringLiteral("playTime"));
  m_playTime->setWordWrap(true);
  // Connected only once all three boxes and the label exist, since ShowPlayTime uses them all.
  // Size and compression have no part in the play time.
  for (QSpinBox* box : {m_rate, m_plays, m_endFrame})
    connect(box, &QSpinBox::valueChanged, this, [this] { ShowPlayTime(); });

  m_url = new QLineEdit(this);
  m_url->setObjectName(QStringLiteral("url"));
  // One more than fits: an address pasted too long shows as too long rather
  // than being cut to fit without a word.
  m_url->setMaxLength(int(L::kMaxUrlBytes) + 1);
  m_url->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
  // CheckAddress uses the warning label and the OK button, which MakeButtons creates later, so no
  // text may be set on the field before then.
  connect(m_url, &QLineEdit::textChanged, this, [this] { CheckAddress(); });
}

void COptionsDlg::MakeButtons() {
  m_background = new QPushButton(QStringLiteral("Background color"), this);
  m_background->setObjectName(QStringLiteral("background"));
  // Return pressed while this button has the focus goes to the default button, OK, instead of
  // opening the color chooser.
  m_background->setAutoDefault(false);
  connect(m_background, &QPushButton::clicked, this, [this] { OnBackgroundColor(); });

  m_warning = new QLabel(this);
  m_warning->setObjectName(QStringLiteral("warning"));
  m_warning->setWordWrap(true);
  m_warning->setStyleSheet(QStringLiteral("color: #c00000"));
  m_warning->hide();

  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("cancel"));
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("ok"));
  m_ok->setDefault(true);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void COptionsDlg::LayOut() {
  // Laid out by Qt, so no label is cut whatever the font.
  auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
  auto* numbers = new QGridLayout;
  numbers->addWidget(label("Size of field:"), 0, 0, 1, 2);
  numbers->addWidget(label("horizontal"), 1, 0, Qt::AlignRight);
  numbers->addWidget(m_width, 1, 1);
  numbers->addWidget(label("vertical"), 2, 0, Qt::AlignRight);
  numbers->addWidget(m_height, 2, 1);
  numbers->addWidget(label("Rate (frame/second)"), 3, 0, Qt::AlignRight);
  numbers->addWidget(m_rate, 3, 1);
  numbers->addWidget(label("Compression"), 4, 0, Qt::AlignRight);
  numbers->addWidget(m_compression, 4, 1);
  numbers->addWidget(label("-1 is no compression"), 5, 0, 1, 2);
  numbers->addWidget(label("Plays"), 6, 0, Qt::AlignRight);
  numbers->addWidget(m_plays, 6, 1);
  numbers->addWidget(label("Ends on frame"), 7, 0, Qt::AlignRight);
  numbers->addWidget(m_endFrame, 7, 1);
  // Spans the third column too, which takes the spare width, so the long text does not widen the
  // number boxes.
  numbers->addWidget(m_playTime, 8, 0, 1, 3);
  numbers->setColumnStretch(2, 1);

  auto* address = new QHBoxLayout;
  address->addWidget(label("URL :"));
  address->addWidget(m_url, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_ok);

  auto* all = new QVBoxLayout(this);
  all->addLayout(numbers);
  all->addLayout(address);
  all->addWidget(m_background, 0, Qt::AlignHCenter);
  all->addWidget(m_warning);
  all->addLayout(buttons);
  // Keeps the dialog at its layout's preferred size: it grows and shrinks as the warning appears
  // and goes, and the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);

  // Each call puts its second widget right after its first, so the chain has to be built from
  // front to back.
  setTabOrder(m_width, m_height);
  setTabOrder(m_height, m_rate);
  setTabOrder(m_rate, m_compression);
  setTabOrder(m_compression, m_plays);
  setTabOrder(m_plays, m_endFrame);
  setTabOrder(m_endFrame, m_url);
  setTabOrder(m_url, m_background);
  setTabOrder(m_background, m_cancel);
  setTabOrder(m_cancel, m_ok);
}

// The members must be set before this call; whatever the widgets held is overwritten.
int COptionsDlg::exec() {
  // A value outside a range shows as the nearest one within it.
  m_width->setValue(m_nMovieWidth);
  m_height->setValue(m_nMovieHeight);
  m_rate->setValue(m_nRate);
  m_compression->setValue(m_nCompression);
  m_endFrame->setSpecialValueText(m_nLastFrame > 0 ? QStringLiteral("the last in use, %1").arg(m_nLastFrame)
                                                   : QStringLiteral("the last in use"));
  m_plays->setValue(m_nPlays);
  m_endFrame->setValue(m_nEndFrame);
  m_url->setText(QString::fromStdString(m_strURL));
  // Both are called outright because the widgets signal only a change: a value equal to the one
  // already held would leave the warning, OK and the play time stale.
  CheckAddress();
  ShowPlayTime();
  m_width->setFocus();
  m_width->selectAll();
  return QDialog::exec();
}

void COptionsDlg::CheckAddress() {
  const Status usable = CheckClickThroughAddress(m_url->text().toStdString());
  m_warning->setText(QString::fromStdString(usable.error()));
  m_warning->setVisible(!usable);
  // The warning says why OK cannot be pressed; Cancel always can.
  m_ok->setEnabled(usable.ok());
}

void COptionsDlg::accept() {
  // Guards calls that do not come through the OK button; the dialog then stays open with its
  // members untouched.
  if (!CheckClickThroughAddress(m_url->text().toStdString())) return;
  // What is typed but not yet taken counts; an unfinished number keeps the
  // last value the box held, within its range.
  for (QSpinBox* box : {m_width, m_height, m_rate, m_compression, m_plays, m_endFrame}) box->interpretText();
  m_nMovieWidth = m_width->value();
  m_nMovieHeight = m_height->value();
  m_nRate = m_rate->value();
  m_nCompression = m_compression->value();
  m_nPlays = m_plays->value();
  m_nEndFrame = m_endFrame->value();
  m_strURL = m_url->text().toStdString();
  QDialog::accept();
}

void COptionsDlg::ShowPlayTime() {
  // A last frame of 0 or less is reckoned as one frame.
  const int last = std::max(m_nLastFrame, 1);
  const delivery::PlayTime time =
      delivery::totalPlayTime(last, m_plays->value(), m_rate->value(), m_endFrame->value());
  const std::vector<std::string> warnings =
      delivery::playTimeWarnings(last, m_plays->value(), m_rate->value(), m_endFrame->value());
  QString text = QStringLiteral("The banner plays %1.").arg(QString::fromStdString(delivery::playTimeText(time)));
  // Whose limit that passes, as the export will say it: "Google Ads and
  // Display & Video 360 want the animation to stop within 30 s."
  for (const std::string& w : warnings) {
    const std::size_t after = w.find("; ");
    // Keeps only what follows the first "; ": "a; b" adds " b." to the text. A warning without
    // that separator adds no words but still turns the text red.
    if (after != std::string::npos) text += QStringLiteral(" ") + QString::fromStdString(w.substr(after + 2)) + ".";
  }
  m_playTime->setText(text);
  m_playTime->setStyleSheet(warnings.empty() ? QString() : QStringLiteral("color: #c00000"));
}

// The member changes as soon as a color is chosen, not at OK. On Cancel, RunOptionsDialog drops it
// by not copying it back.
void COptionsDlg::OnBackgroundColor() {
  COLORREF chosen = m_crBackground;
  bool ok = false;
  if (m_chooseColor) {
    ok = m_chooseColor(m_crBackground, chosen);
  } else {
    const QColor c = QColorDialog::getColor(ToQColor(m_crBackground), this, QStringLiteral("Background color"));
    // Qt's color dialog returns an invalid color when cancelled, and the old background then
    // stays.
    ok = c.isValid();
    if (ok) chosen = RGB(c.red(), c.green(), c.blue());
  }
  if (ok) m_crBackground = chosen;
}

// Cancel leaves data untouched. OK may change a field the user never edited: a width above the
// maximum was shown as the maximum and comes back as that.
int RunOptionsDialog(OptionsData& data, int lastFrame) {
  COptionsDlg dlg;
  dlg.m_nLastFrame = lastFrame;
  dlg.m_nPlays = data.plays;
  dlg.m_nEndFrame = data.endFrame;
  dlg.m_nMovieWidth = data.width;
  dlg.m_nMovieHeight = data.height;
  dlg.m_nRate = data.rate;
  dlg.m_nCompression = data.compression;
  dlg.m_crBackground = data.background;
  dlg.m_strURL = data.url;
  if (dlg.exec() != QDialog::Accepted) return IDCANCEL;
  data.width = dlg.m_nMovieWidth;
  data.height = dlg.m_nMovieHeight;
  data.rate = dlg.m_nRate;
  data.compression = dlg.m_nCompression;
  data.background = dlg.m_crBackground;
  data.url = dlg.m_strURL;
  data.plays = dlg.m_nPlays;
  data.endFrame = dlg.m_nEndFrame;
  return IDOK;
}
