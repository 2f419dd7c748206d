#pragma once
// The run of pravix from start to end: configuration, banner, dialogue, files, reading,
// summary, scaling and NC output. It runs once; there is no return to an earlier step.
#include <string>

#include "postproc/dxf/drawing_kind.h"
#include "postproc/start/pravix_state.h"

namespace postproc {

enum class RunOutcome { ProgramWritten, EndBreak, NoProgram };

// The whole run, with the command tail (the text after the program name). Stops of the run
// are common::RunError; the caller discards the output then.
RunOutcome RunPravix(Pravix& p, const std::string& commandTail);
// The run of one drawing of a batch, named as the shell gives it (TakeBatchNames).
RunOutcome RunBatchDrawing(Pravix& p, const std::string& drawing);

// The steps the run is made of, in their order.
void ShowBanner(platform::Console& console);
// Takes the DXF name and the output target from the command tail or from the operator:
// leaves in p.dxfName the name to open and in p.config.outputTarget the target.
void TakeNames(Pravix& p, const std::string& commandTail);
// A drawing of a batch: the name as the shell gives it (with or without .DXF, from the current
// folder, not from the drawing folder of PRAVIX.CFG), the program beside it as NAME.CNC.
void TakeBatchNames(Pravix& p, const std::string& drawing);
// A name typed with drive or folder: the first cut removes two characters, each further one
// up to and including the next "\" or "/". 'C:\DXF\PART1' gives 'C:\DXF\' and 'PART1'.
void SplitDxfPath(const std::string& name, std::string& path, std::string& bareName);
// The form of the drawing p.dxfName from its first bytes; a file that is no DXF drawing (empty,
// an image, a DWG drawing, plain text) stops the run with a message saying what it looks like.
DrawingForm JudgeDrawing(const Pravix& p);
// The first reading of the DXF file p.dxfName, open on the input channel, in its `form`: the
// parameter block and what the header says; then a text drawing is opened again for the
// reader, and the units notice is shown when the drawing names another unit than PRAVIX.CFG.
void PrescanDrawing(Pravix& p, DrawingForm form = DrawingForm::Text);
// The BLOCKS search, the reading phase and the summary, on the DXF file open on the input
// channel (a binary drawing from its file p.dxfName). A drawing without a BLOCKS item is read
// from its ENTITIES item on, opened again for that. Returns false when the operator broke
// off with END.
bool ReadDrawing(Pravix& p, DrawingForm form = DrawingForm::Text);

// Sequencing and NC output of the store read (see nc/nc_output.h) on this run's output channel.
bool SequenceContours(Pravix& p);

// The stop when memory runs out: "Nicht genug Arbeitsspeicher für TEIL.DXF: kein ...".
std::string OutOfMemoryMessage(const Pravix& p);
// What the operator is told when the run ends without a program.
std::string OutcomeMessage(const Pravix& p, RunOutcome outcome);
// A message that ends the run, below the rows the run uses.
void ShowStopMessage(platform::Console& console, const std::string& cp437Text);

}  // namespace postproc
