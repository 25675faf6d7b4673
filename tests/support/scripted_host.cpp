#include "tests/support/scripted_host.h"

#include <algorithm>

void FakeSpinEdit::SetPos(int pos) {
  m_pos = std::clamp(pos, m_lo, m_hi);
  if (m_onChange) m_onChange();
}

namespace {
// A recording context that hands its calls to the window when released.
class WindowDC : public RecordingDC {
 public:
  explicit WindowDC(std::vector<DrawCall>& sink) : m_sink(sink) {}
  ~WindowDC() override { m_sink.insert(m_sink.end(), calls.begin(), calls.end()); }

 private:
  std::vector<DrawCall>& m_sink;
};
}  // namespace

std::unique_ptr<CDC> FakeWindow::GetClientDC() {
  ++clientDCs;
  return std::make_unique<WindowDC>(windowCalls);
}

std::unique_ptr<CDC> FakeWindow::CreateMemoryDC(int, int) {
  ++memoryDCs;
  return std::make_unique<RecordingDC>();
}

std::unique_ptr<CDC> FakeWindow::CreateLayerDC(int, int) {
  ++layerDCs;
  return std::make_unique<RecordingDC>();
}

ISpinEdit& FakeWindow::CreateDepthBox(const CRect& rect, int limit, int lo, int hi, std::function<void()> onChange) {
  depthBox = std::make_unique<FakeSpinEdit>(lo, hi, std::move(onChange));
  depthBox->rect = rect;
  depthBox->limit = limit;
  return *depthBox;
}

ISpinEdit& FakeWindow::CreateOpacityBox(const CRect& rect, std::function<void()> onChange) {
  opacityBox = std::make_unique<FakeSpinEdit>(0, 100, std::move(onChange));
  opacityBox->rect = rect;
  opacityBox->limit = 3;
  opacityBox->SetQuietly(100);
  return *opacityBox;
}

namespace {
template <class T>
std::optional<T> Take(std::deque<std::optional<T>>& q) {
  if (q.empty()) return std::nullopt;
  auto v = q.front();
  q.pop_front();
  return v;
}
}  // namespace

bool ScriptedDialogs::FileDialog(const FileDialogRequest& request, std::string& path) {
  fileRequests.push_back(request);
  auto a = Take(files);
  if (!a) return false;
  path = *a;
  return true;
}

bool ScriptedDialogs::ChooseColor(COLORREF initial, COLORREF& chosen) {
  colorRequests.push_back(initial);
  auto a = Take(colors);
  if (!a) return false;
  chosen = *a;
  return true;
}

bool ScriptedDialogs::ChooseFont(FontChoice& choice) {
  fontRequests.push_back(choice);
  auto a = Take(fonts);
  if (!a) return false;
  choice.face = a->face;
  choice.sizeTenths = a->sizeTenths;
  return true;
}

int ScriptedDialogs::TextEntry(TextEntryData& data) {
  if (textEntries.empty()) return IDCANCEL;
  auto f = std::move(textEntries.front());
  textEntries.pop_front();
  return f(data);
}

int ScriptedDialogs::EasingCurve(EasingPoints& points) {
  easingRequests.push_back(points);
  if (easingCurves.empty() || !easingCurves.front()) {
    if (!easingCurves.empty()) easingCurves.pop_front();
    return IDCANCEL;
  }
  points = *easingCurves.front();
  easingCurves.pop_front();
  return IDOK;
}

int ScriptedDialogs::Options(OptionsData& data) {
  if (options.empty()) return IDCANCEL;
  auto f = std::move(options.front());
  options.pop_front();
  return f(data);
}

void ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption) {
  messages.emplace_back(text, caption);
}

void ScriptedDialogs::WarningBox(const std::string& text, const std::string& caption) {
  messages.emplace_back(text, caption);
  warnings.push_back(text);
}

int ScriptedDialogs::TrackPopupMenu(const std::vector<MenuItem>& items, int, int) {
  menus.push_back(items);
  if (menuChoices.empty()) return 0;
  int id = menuChoices.front();
  menuChoices.pop_front();
  return id;
}

namespace {
// The next answer of a question's queue, or its answer when nobody answers.
int NextAnswer(std::deque<int>& answers, int unanswered) {
  if (answers.empty()) return unanswered;
  const int a = answers.front();
  answers.pop_front();
  return a;
}
}  // namespace

int ScriptedDialogs::AskSaveChanges(const std::string& text, const std::string&) {
  questions.push_back(text);
  return NextAnswer(saveChanges, IDCANCEL);
}

int ScriptedDialogs::AskYesNo(const std::string& text, const std::string&) {
  questions.push_back(text);
  return NextAnswer(yesNo, IDNO);
}

int ScriptedDialogs::AskRestore(const std::string& text, const std::string&) {
  questions.push_back(text);
  return NextAnswer(restore, IDCANCEL);
}

bool ScriptedDialogs::AskNumber(const std::string& text, const std::string&, int& value, int lo, int hi) {
  numbersAsked.push_back({text, value, lo, hi});
  auto a = Take(numbers);
  if (!a) return false;
  value = std::clamp(*a, lo, hi);
  return true;
}

bool ScriptedDialogs::AskChoice(const std::string& text, const std::string&, const std::vector<std::string>& items,
                                int& chosen) {
  choicesAsked.push_back({text, items, chosen});
  auto a = Take(choices);
  if (!a || *a < 0 || *a >= int(items.size())) return false;
  chosen = *a;
  return true;
}
