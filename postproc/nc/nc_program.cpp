/*
 * Writes the frame of the NC program, the blocks for the letters of a saw point and the turn
 * blocks, and supplies the numbering that the move writers build on. A block grows in the shared
 * nc.line: StartBlock raises the number and clears the line, the caller appends its words, and
 * WriteBlock sends it out. WriteProgramHeader has to come first, as it sets the block counter, the
 * head and the carried increment that later blocks start from.
 */
#include "postproc/nc/nc_program.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/ascii_case.h"
#include "common/channels.h"
#include "common/cp437_text.h"
#include "common/number_text.h"
#include "common/run_error.h"
#include "platform/console/console.h"
#include "postproc/core/version.h"

namespace postproc {

namespace {

const std::string PROGRAM_NUMBER_PROMPT = "Programmnummer mit (TEXT) oder Enter=1 : ";
constexpr int PROMPT_ROW = 15;
constexpr int PROMPT_COLUMN = 15;
constexpr unsigned char CODE_R = 'R';

// The operator's answer is one input item: a quoted text to its closing quote, otherwise
// the text up to the first comma without its surrounding blanks.
std::string FirstInputItem(const std::string& line) {
  const std::size_t begin = line.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  if (line[begin] == '"') {
    // Blanks and commas inside quotes are kept; without a closing quote the rest of the line is
    // taken.
    const std::size_t close = line.find('"', begin + 1);
    return line.substr(begin + 1,
                       close == std::string::npos ? std::string::npos : close - begin - 1);
  }
  // Without a comma the length is huge and substr stops at the end of the line. "  12 , X" gives
  // "12 " here and "12" after the trim.
  std::string item = line.substr(begin, line.find(',', begin) - begin);
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

std::string ProgramText(platform::Console& console, float nameNumber) {
  // A NaN fails this test too and leads to the question. The answer is not checked for being a
  // number, so a text in brackets may follow it.
  if (nameNumber >= 1) return common::PlainNumberText(nameNumber);
  console.Locate(PROMPT_ROW, PROMPT_COLUMN);
  console.Print(PROGRAM_NUMBER_PROMPT);
  const std::string answer = FirstInputItem(console.ReadLine());
  return answer.empty() ? "1" : answer;
}

// The digits alone, as the plain text of a whole number.
std::string BlockNumberText(long long n) { return common::GeneralIntegerText(n).substr(1); }

// Adds a single digit's worth to the digits, carrying as a sum on paper does.
void AddToDigits(char* digits, std::size_t& count, int add) {
  // Works from the last digit to the first: "995" plus 5 turns into "000" with 1 left over, which
  // is put in front to give "1000". The buffer therefore needs room for one more digit than it
  // holds.
  for (std::size_t k = count; k-- > 0 && add > 0;) {
    const int sum = digits[k] - '0' + add;
    digits[k] = static_cast<char>('0' + sum % 10);
    add = sum / 10;
  }
  if (add > 0) {
    std::memmove(digits + 1, digits, count);
    digits[0] = static_cast<char>('0' + add);
    ++count;
  }
}

// Most blocks follow the block before: their digits are that block's, counted on.
std::string_view BlockDigits(NcWriterState& nc) {
  // Counting on is valid only if the stored digits belong to the number exactly one step back.
  // After NextBlockNumber, which makes no digits here, the gap is two steps and the digits are
  // made anew below.
  if (nc.digitsOf >= 0 && nc.blockNumber - nc.digitsOf == BLOCK_NUMBER_STEP &&
      nc.blockDigitCount > 0 && nc.blockDigitCount < sizeof nc.blockDigits) {
    AddToDigits(nc.blockDigits, nc.blockDigitCount, static_cast<int>(BLOCK_NUMBER_STEP));
    nc.digitsOf = nc.blockNumber;
  }
  if (nc.blockNumber < 0) {
    // With -1 stored, the next number is not counted on from these digits, whose minus sign
    // AddToDigits could not handle.
    nc.digitsOf = -1;
    const std::string text = BlockNumberText(nc.blockNumber);
    nc.blockDigitCount = std::min(text.size(), sizeof nc.blockDigits);
    text.copy(nc.blockDigits, nc.blockDigitCount);
  } else if (nc.digitsOf != nc.blockNumber || nc.blockDigitCount == 0) {
    // A second call for the same block skips this branch and gets the digits already made.
    nc.digitsOf = nc.blockNumber;
    nc.blockDigitCount = static_cast<std::size_t>(
        std::to_chars(nc.blockDigits, nc.blockDigits + sizeof nc.blockDigits, nc.blockNumber).ptr -
        nc.blockDigits);
  }
  return {nc.blockDigits, nc.blockDigitCount};
}

[[noreturn]] void ThrowOverflow(const NcWriterState& nc) {
  throw common::Overflow(common::Cp437("Zahl außerhalb des Zahlenbereichs im NC-Programm, Satz N") +
                         BlockNumberText(nc.blockNumber));
}

void WriteNumberedText(NcWriter& w, const std::string& text) {
  StartBlock(w.nc);
  w.nc.line += ' ';
  w.nc.line += text;
  WriteBlock(w);
}

}  // namespace

void WriteNcLine(NcWriter& w, const std::string& text) {
  w.channels.WriteLine(OUTPUT_CHANNEL, text);
}

std::string NextBlockNumber(NcWriterState& nc) {
  nc.blockNumber = nc.blockNumber + BLOCK_NUMBER_STEP;
  return "N" + BlockNumberText(nc.blockNumber);
}

void StartBlock(NcWriterState& nc) {
  // Raised before the digits are made, so the block's "N" and its later block number assignment
  // show the same number.
  nc.blockNumber = nc.blockNumber + BLOCK_NUMBER_STEP;
  nc.line.clear();
  nc.line += 'N';
  AppendBlockNumber(nc);
}

void AppendBlockNumber(NcWriterState& nc) {
  const std::string_view digits = BlockDigits(nc);
  nc.line.AppendFirst(nc.blockDigits, digits.size());
}

std::string NcNumber(const NcWriterState& nc, float value) {
  if (!std::isfinite(value)) ThrowOverflow(nc);
  return common::FormatNcNumber(value);
}

void AppendNcNumber(NcWriterState& nc, float value) {
  if (!std::isfinite(value)) ThrowOverflow(nc);
  nc.numberText.clear();
  common::AppendNcNumber(nc.numberText, value);
  nc.line += nc.numberText;
}

// The block and its line end in one piece.
void WriteBlock(NcWriter& w) {
  // The line end becomes part of nc.line, so a further block needs StartBlock to clear it first.
  w.nc.line += "\r\n";
  w.channels.Write(OUTPUT_CHANNEL, w.nc.line.view());
}

void AppendBlockNumberAssignment(NcWriter& w) {
  NcWriterState& nc = w.nc;
  nc.line += ' ';
  nc.line += w.config.blockNumberParameter;
  nc.line += ":=";
  AppendBlockNumber(nc);
}

void WriteTurnBlock(NcWriter& w, float turn) {
  NcWriterState& nc = w.nc;
  StartBlock(nc);
  nc.line += ' ';
  nc.line += w.config.turnAngleParameter;
  nc.line += ":=";
  AppendNcNumber(nc, turn);
  nc.line += ' ';
  nc.line += w.config.turnBlockWord;
  AppendBlockNumberAssignment(w);
  WriteBlock(w);
}

void WriteProgramHeader(NcWriter& w, float nameNumber) {
  w.nc.programText = ProgramText(w.console, nameNumber);
  WriteNcLine(w, "%" + w.nc.programText);

  // Set directly, not raised by a step, so the first start text becomes N10.
  w.nc.blockNumber = 5;
  WriteNcLine(
      w, "N" + BlockNumberText(w.nc.blockNumber) + " (Postprozessor Version " + VERSION_TEXT + ")");
  // Goes out as it stands, with whatever number its own text carries; the counter does not move.
  WriteNcLine(w, w.nc.parameterBlock);
  for (int i = 1; i <= w.config.startTextCount; ++i) {
    WriteNumberedText(w, w.config.startText[i]);
  }

  // The moves work by differences from these values: a total, direction or increment left from
  // before would falsify the first turn and the first G1 block.
  w.nc.rotaryTotal = 0;
  w.nc.headDirection = 270;
  w.nc.carriedDx = 0;
  w.nc.carriedDy = 0;
}

void WriteLetterCommands(NcWriter& w, const std::string& text) {
  bool newR = false;
  // Index 0 is skipped, so "HH" writes the command of H once. Characters other than letters write
  // nothing.
  for (std::size_t i = 1; i < text.size(); ++i) {
    const unsigned char code = common::AsciiUpper(static_cast<unsigned char>(text[i]));
    if (code == CODE_R) {
      // R is switched on once, by the first R of a text while it is off.
      if (!w.nc.letterRActive && !newR) WriteNumberedText(w, w.config.letterCommand[LETTER_R]);
      // letterRActive keeps its old value until the end, so this flag is what stops a second R in
      // the same text from writing the command again.
      newR = true;
    } else if (code >= 'A' && code <= 'Z') {
      // The table counts from 1: A is entry 1, Z entry 26.
      WriteNumberedText(w, w.config.letterCommand[code - 'A' + 1]);
    }
  }
  // A text without an R ends an active R, after the text's other letters; an empty text does so
  // too.
  if (!newR && w.nc.letterRActive) WriteNumberedText(w, w.config.letterROffCommand);
  w.nc.letterRActive = newR;
}

void WriteProgramEnd(NcWriter& w) {
  for (int i = 1; i <= w.config.endTextCount; ++i) {
    WriteNumberedText(w, w.config.endText[i]);
  }
  WriteNcLine(w, END_MARK);
}

}  // namespace postproc
