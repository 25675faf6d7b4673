#include "platform/qt/qtservices.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <algorithm>

#include "platform/qt/qtdc.h"

bool QtDialogs::FileDialog(const FileDialogRequest& request, std::string& path) {
  QFileDialog dlg(m_parent);
  dlg.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.defaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(request.defaultExt));
  if (!request.filterPattern.empty())
    dlg.setNameFilter(QString::fromStdString(request.filterLabel + " (" + request.filterPattern + ")"));
  dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  if (!request.initialName.empty()) dlg.selectFile(QString::fromStdString(request.initialName));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  path = dlg.selectedFiles().first().toStdString();
  return true;
}

bool QtDialogs::ChooseColor(COLORREF initial, COLORREF& chosen) {
  QColor c = QColorDialog::getColor(ToQColor(initial), m_parent);
  if (!c.isValid()) return false;
  chosen = RGB(c.red(), c.green(), c.blue());
  return true;
}

bool QtDialogs::ChooseFont(FontChoice& choice) {
  QFont initial;
  if (choice.height != 0) initial.setPixelSize(std::abs(choice.height));
  bool ok = false;
  QFont f = QFontDialog::getFont(&ok, initial, m_parent);
  if (!ok) return false;
  choice.face = f.family().toStdString();
  double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
  choice.sizeTenths = int(points * 10.0 + 0.5);
  return true;
}

int QtDialogs::EasingCurve(EasingPoints& points) {
  QDialog dlg(m_parent);
  dlg.setWindowTitle(QStringLiteral("Custom Easing"));
  auto* form = new QFormLayout(&dlg);
  form->addRow(new QLabel(QStringLiteral("The curve from (0, 0) to (1, 1) through two control points;\n"
                                         "x is the time (0 to 1), y the way gone (-1 to 2).")));
  static const char* const kNames[] = {"x1", "y1", "x2", "y2"};
  QDoubleSpinBox* boxes[4];
  for (int i = 0; i < 4; ++i) {
    const bool x = i % 2 == 0;
    boxes[i] = new QDoubleSpinBox(&dlg);
    boxes[i]->setDecimals(3);
    boxes[i]->setSingleStep(0.05);
    boxes[i]->setRange(x ? 0.0 : -1.0, x ? 1.0 : 2.0);
    boxes[i]->setValue(points[std::size_t(i)]);
    boxes[i]->setObjectName(QString::fromLatin1(kNames[i]));
    form->addRow(QString::fromLatin1(kNames[i]), boxes[i]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  form->addRow(buttons);
  if (dlg.exec() != QDialog::Accepted) return IDCANCEL;
  for (int i = 0; i < 4; ++i) points[std::size_t(i)] = float(boxes[i]->value());
  return IDOK;
}

int QtDialogs::TextEntry(TextEntryData& data) { return m_textEntry ? m_textEntry(data) : IDCANCEL; }
int QtDialogs::Options(OptionsData& data) { return m_options ? m_options(data) : IDCANCEL; }

void QtDialogs::MessageBox(const std::string& text, const std::string& caption) {
  QMessageBox::information(m_parent, QString::fromStdString(caption), QString::fromStdString(text));
}

void QtDialogs::WarningBox(const std::string& text, const std::string& caption) {
  QMessageBox::warning(m_parent, QString::fromStdString(caption), QString::fromStdString(text));
}

int QtDialogs::AskSaveChanges(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return IDYES;
    case QMessageBox::Discard: return IDNO;
    default: return IDCANCEL;
  }
}

int QtDialogs::AskYesNo(const std::string& text, const std::string& caption) {
  auto answer = QMessageBox::question(m_parent, QString::fromStdString(caption), QString::fromStdString(text),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  return answer == QMessageBox::Yes ? IDYES : IDNO;
}

int QtDialogs::AskRestore(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::NoButton, m_parent);
  QPushButton* restore = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
  QPushButton* remove = box.addButton(QStringLiteral("&Delete"), QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
  box.setDefaultButton(restore);
  box.setEscapeButton(later);  // Escape and closing the box keep the copy
  box.exec();
  if (box.clickedButton() == restore) return IDYES;
  if (box.clickedButton() == remove) return IDNO;
  return IDCANCEL;
}

bool QtDialogs::AskNumber(const std::string& text, const std::string& caption, int& value, int lo, int hi) {
  bool ok = false;
  const int n = QInputDialog::getInt(m_parent, QString::fromStdString(caption), QString::fromStdString(text),
                                     std::clamp(value, lo, hi), lo, hi, 1, &ok);
  if (ok) value = n;
  return ok;
}

bool QtDialogs::AskChoice(const std::string& text, const std::string& caption, const std::vector<std::string>& items,
                          int& chosen) {
  if (items.empty()) return false;
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  bool ok = false;
  const QString picked = QInputDialog::getItem(m_parent, QString::fromStdString(caption), QString::fromStdString(text),
                                               list, std::clamp(chosen, 0, int(list.size()) - 1), false, &ok);
  if (ok) chosen = int(list.indexOf(picked));
  return ok && chosen >= 0;
}

int QtDialogs::TrackPopupMenu(const std::vector<MenuItem>& items, int x, int y) {
  QMenu menu(m_parent);
  for (const MenuItem& it : items) {
    if (it.id == 0)
      menu.addSeparator();
    else {
      QAction* action = menu.addAction(QString::fromStdString(it.label));
      action->setData(it.id);
      if (it.checked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
  }
  QPoint at = m_parent ? m_parent->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
  QAction* chosen = menu.exec(at);
  return chosen ? chosen->data().toInt() : 0;
}

void QtDialogs::ShowStatus(const std::string& text) {
  if (m_status) m_status(text);
}

bool QtShell::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  if (!u.isValid()) return false;
  return QDesktopServices::openUrl(u);
}

bool QtShell::OpenFile(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

ZoltSettings LoadSettings(MissingSettings missing) {
  ZoltSettings s;
  QSettings store(kSettingsOrganisation, kSettingsApplication);
  auto write = [&](const QString& key, const QVariant& value) {
    if (missing == MissingSettings::Write) store.setValue(key, value);
  };
  auto read = [&](const QString& key, std::string& value) {
    if (store.contains(key))
      value = store.value(key).toString().toStdString();
    else
      write(key, QString::fromStdString(value));
  };
  for (std::size_t i = 0; i < s.sponsorUrls.size(); ++i) read(QString("Sponsors/link%1").arg(i + 1), s.sponsorUrls[i]);
  read("Export/clickThroughUrl", s.clickThroughUrl);
  const QString quality = QStringLiteral("Export/jpegQuality");
  if (store.contains(quality)) {
    bool number = false;
    const int q = store.value(quality).toInt(&number);
    if (number && q >= 1 && q <= 100) s.jpegQuality = q;
  } else {
    write(quality, s.jpegQuality);
  }
  return s;
}
