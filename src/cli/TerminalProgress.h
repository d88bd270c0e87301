// A progress bar on a terminal for korvelin-convert: the core's services drawn as one line
// "<label> [#####.....]  45%" that is redrawn in place, at most ten times a second, and
// only once the work has taken a moment, so that short courses show no bar at all.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

#include "course/Services.h"

namespace korvelin::cli {

// True when File is a terminal (only then is a bar drawn on it).
bool Is_Terminal(std::FILE* File) noexcept;

class TerminalProgress final : public Services {
 public:
  // The delay before the first bar of a run of steps, when none is given.
  static constexpr std::chrono::milliseconds DefaultFirstDraw{300};

  // Draws on Out (not owned; it must outlive this object), the first bar once the steps
  // since the last Clear have taken FirstDraw.
  explicit TerminalProgress(std::FILE* Out, std::chrono::milliseconds FirstDraw = DefaultFirstDraw) noexcept
      : out_(Out), firstDraw_(FirstDraw) {}
  ~TerminalProgress() override { Clear(); }
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // Begins a step of work shown under Label; the bars are reset. The first bar is drawn
  // once the steps since the last Clear have taken a moment together.
  void Start(std::string Label);
  // Removes the bar from the terminal, if one is drawn, so that other output starts on a
  // clean line, and ends the run of steps. Call before writing anything else to the terminal.
  void Clear() noexcept;

  // Draws the bar now, if the steps since the last Clear have taken long enough for one.
  void Redraw();

  void Process_PendingEvents() override;
  void Set_ProgressMaximum(ProgressBar Bar, long long Maximum) override;
  void Set_ProgressValue(ProgressBar Bar, long long Value) override;

 private:
  void Draw();

  using Clock = std::chrono::steady_clock;
  std::FILE* out_;
  std::chrono::milliseconds firstDraw_;
  std::string label_;
  long long maximum_ = 0;  // the course bar; the segment bar is not shown
  long long value_ = 0;
  unsigned calls_ = 0;
  Clock::time_point started_{};
  bool idle_ = true;  // no step since the last Clear
  Clock::time_point drawn_{};
  std::size_t drawnWidth_ = 0;  // characters of the line on screen, 0 when none is
};

}  // namespace korvelin::cli
