#pragma once
// The printed job sheet of a run (telban --sheet): the cut of the drawing pass in true vectors
// at a stated scale on a white A4 landscape page, and a title block with the program, the date,
// the contour's size as the run measured it, the path length, the block count and the
// messages of the run.
#include <string>

#include "platform/graphics/paper_page.h"
#include "simulator/core/sheet_log.h"
#include "simulator/core/telban_state.h"

namespace simulator {

// The scale of the drawing, paper millimetres to a millimetre of the part: the largest of
// 10:1, 5:1, 2:1, 1:1, 1:2, 1:5, 1:10, 1:20 ... at which a part of `width` x `height`
// millimetres fits into `areaWidth` x `areaHeight`.
double SheetScale(double width, double height, double areaWidth, double areaHeight);
// "2:1", "1:1", "1:50".
std::string ScaleText(double scale);

// The page of the run that `telban` ended with and `log` recorded; `date` (UTF-8) goes into
// the title block as it stands.
platform::PaperPage ComposeJobSheet(const Telban& telban, const SheetLog& log,
                                    const std::string& date);

}  // namespace simulator
