#pragma once
// The frame of the NC program (program start, version and parameter blocks, start and end
// texts, end mark), the letter commands of saw points, and the block numbering every block
// shares.
#include <string>

#include "postproc/nc/nc_writer.h"

namespace postproc {

// Appends one line of the program (the channel adds CR LF).
void WriteNcLine(NcWriter& w, const std::string& text);
// Raises the block number by BLOCK_NUMBER_STEP and returns "N" and its text.
std::string NextBlockNumber(NcWriterState& nc);
// The same made the start of nc.line, the block being made.
void StartBlock(NcWriterState& nc);
// Appends the block number's digits to nc.line.
void AppendBlockNumber(NcWriterState& nc);
// Appends " " + blockNumberParameter + ":=" + the block number, the end of a move or turn
// block, to nc.line.
void AppendBlockNumberAssignment(NcWriter& w);
// Appends NcNumber(nc, value) to nc.line.
void AppendNcNumber(NcWriterState& nc, float value);
// Writes nc.line as one line of the program.
void WriteBlock(NcWriter& w);
// The NC form of a value of a move or turn block. A value that has left the range of the
// reals (DOS stopped with an overflow where it was computed) stops the run, naming the block
// being written, so that no infinity reaches the program.
std::string NcNumber(const NcWriterState& nc, float value);
// "N" + n + " " + turnAngleParameter + ":=" + turn + " " + turnBlockWord + " " +
// blockNumberParameter + ":=" + n.
void WriteTurnBlock(NcWriter& w, float turn);

// Program start, version block N5, the parameter block and the start texts; resets the head.
// The program number is `nameNumber`, the number the DXF name begins with; when it is below 1
// the operator is asked for it on row 15.
void WriteProgramHeader(NcWriter& w, float nameNumber);
// One block per letter of `text` from its second character on; R is a switch that lasts
// from saw point to saw point.
void WriteLetterCommands(NcWriter& w, const std::string& text);
// The end texts and the end mark.
void WriteProgramEnd(NcWriter& w);

}  // namespace postproc
