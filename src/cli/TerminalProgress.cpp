#include "cli/TerminalProgress.h"

#include <algorithm>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace korvelin::cli {
namespace {

// The clock is read once per this many calls; the calls come once per line or point.
constexpr unsigned CallsPerClockRead = 1024;
constexpr auto RedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t BarWidth = 30;
constexpr std::size_t LabelWidth = 40;

}  // namespace

bool Is_Terminal(std::FILE* File) noexcept {
#ifdef _WIN32
  return _isatty(_fileno(File)) != 0;
#else
  return isatty(fileno(File)) != 0;
#endif
}

void TerminalProgress::Start(std::string Label) {
  label_ = std::move(Label);
  if (label_.size() > LabelWidth) label_ = "..." + label_.substr(label_.size() - (LabelWidth - 3));
  maximum_ = 0;
  value_ = 0;
  calls_ = 0;
  // The delay before the first bar counts from the first step after a Clear, so that a
  // course whose steps are short one by one but long together still shows a bar.
  if (idle_) started_ = Clock::now();
  idle_ = false;
  if (drawnWidth_ > 0) Draw();  // a bar on screen shows the new step at once
}

void TerminalProgress::Clear() noexcept {
  idle_ = true;
  if (drawnWidth_ == 0) return;
  std::string blank = "\r";
  blank.append(drawnWidth_, ' ');
  blank.push_back('\r');
  std::fputs(blank.c_str(), out_);
  std::fflush(out_);
  drawnWidth_ = 0;
}

void TerminalProgress::Process_PendingEvents() {
  if (idle_ || ++calls_ % CallsPerClockRead != 0) return;
  const auto now = Clock::now();
  if (drawnWidth_ == 0 ? now - started_ >= firstDraw_ : now - drawn_ >= RedrawEvery) Draw();
}

void TerminalProgress::Redraw() {
  if (drawnWidth_ > 0 || Clock::now() - started_ >= firstDraw_) Draw();
}

void TerminalProgress::Set_ProgressMaximum(ProgressBar Bar, long long Maximum) {
  if (Bar == ProgressBar::Course) maximum_ = std::max(0LL, Maximum);
}

void TerminalProgress::Set_ProgressValue(ProgressBar Bar, long long Value) {
  if (Bar == ProgressBar::Course) value_ = Value;
}

void TerminalProgress::Draw() {
  std::string line = "\r" + label_;
  if (maximum_ > 0) {
    const long long value = std::clamp(value_, 0LL, maximum_);
    const double part = static_cast<double>(value) / static_cast<double>(maximum_);
    const auto filled = static_cast<std::size_t>(part * BarWidth);
    line += " [";
    line.append(filled, '#');
    line.append(BarWidth - filled, '.');
    line += "] ";
    const std::string percent = std::to_string(static_cast<int>(part * 100));
    line.append(3 - std::min<std::size_t>(3, percent.size()), ' ');
    line += percent + "%";
  } else {
    line += " ...";
  }
  const std::size_t width = line.size() - 1;
  if (width < drawnWidth_) line.append(drawnWidth_ - width, ' ');
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
  drawnWidth_ = std::max(width, drawnWidth_);
  drawn_ = Clock::now();
}

}  // namespace korvelin::cli
