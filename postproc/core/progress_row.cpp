/*
 * Writes a counter at a fixed screen position, or holds just the newest number until Settle writes
 * it.
 */
#include "postproc/core/progress_row.h"

#include "common/number_text.h"
#include "platform/console/console.h"

namespace postproc {

void ProgressRow::Show(platform::Console& console, double number) {
  if (shown_ == number) {
    // The row already shows this number; an older one still held would otherwise overwrite it at
    // Settle.
    waiting_.reset();
    return;
  }
  if (console.ShowsPrintAtOnce()) {
    Write(console, number);
  } else {
    waiting_ = number;
  }
}

void ProgressRow::Settle(platform::Console& console) {
  if (waiting_) Write(console, *waiting_);
}

void ProgressRow::Reset() {
  shown_.reset();
  waiting_.reset();
}

void ProgressRow::Write(platform::Console& console, double number) {
  console.Locate(row_, column_);
  console.Print(common::TemplateNumberText(pattern_, {number}));
  shown_ = number;
  waiting_.reset();
}

}  // namespace postproc
