/*
 * Checks a finished NC program, given as one text, against the configuration it was written with.
 * The text is split into lines, the three opening lines and the end mark are tested on their own,
 * and the blocks between them are walked with a running block number. By position a block is a
 * start text, an end text or part of the body, and a body block must match one of the known kinds.
 * Kinds that contain numbers are matched from left to right by a BlockReader, which must use up
 * the whole block.
 */
#include "fuzz/support/nc_program_rules.h"

#include <vector>

#include "common/number_text.h"
#include "fuzz/support/rules.h"
#include "postproc/nc/nc_writer_state.h"
#include "postproc/start/pravix_state.h"

namespace fuzz {

namespace {

// Reads a block from the front: each step takes its part or fails for good.
class BlockReader {
 public:
  explicit BlockReader(const std::string& text) : text_(text) {}

  bool Literal(const std::string& part) {
    // After a failure ok_ stays false, so later steps cannot match and callers need only ask
    // AtEnd. A remainder shorter than the part compares unequal.
    if (!ok_ || text_.compare(at_, part.size(), part) != 0) return ok_ = false;
    at_ += part.size();
    return true;
  }
  // The longest run of number characters, which must be in the NC form.
  bool NcNumber() {
    if (!ok_) return false;
    // From "1.50 Y2.00" this takes "1.50" and stops at the space. An empty run is refused by
    // IsNcNumber.
    const std::size_t end = text_.find_first_not_of("-0123456789.", at_);
    const std::string number = text_.substr(at_, end == std::string::npos ? end : end - at_);
    if (!IsNcNumber(number)) return ok_ = false;
    at_ += number.size();
    return true;
  }
  bool AtEnd() const { return ok_ && at_ == text_.size(); }

 private:
  // Refers to the caller's string, which must outlive the reader.
  const std::string& text_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::vector<std::string> SplitLines(const std::string& program) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  // "A\r\nB\r\n" gives two lines and no empty third one, because begin then equals the size.
  while (begin < program.size()) {
    const std::size_t end = program.find("\r\n", begin);
    Require(end != std::string::npos, "every line ends with CR LF", program.substr(begin));
    const std::string line = program.substr(begin, end - begin);
    Require(line.find_first_of("\r\n") == std::string::npos, "no CR or LF inside a line", line);
    lines.push_back(line);
    begin = end + 2;
  }
  return lines;
}

bool IsStraightBlock(const std::string& rest, const std::string& number,
                     const postproc::PravixConfig& c) {
  BlockReader r(rest);
  // The result of the chain is dropped on purpose, since the reader remembers a failure. The angle
  // word A is optional and comes after the block number.
  r.Literal(" G1 X") && r.NcNumber() && r.Literal(" Y") && r.NcNumber() &&
      r.Literal(" " + c.blockNumberParameter + ":=" + number);
  if (r.AtEnd()) return true;
  return r.Literal(" A") && r.NcNumber() && r.AtEnd();
}

bool IsArcBlock(const std::string& rest, const std::string& number,
                const postproc::PravixConfig& c) {
  // Needed because the reader below takes the first three characters from the block itself, which
  // would match whatever they are.
  if (rest.compare(0, 3, " G2") != 0 && rest.compare(0, 3, " G3") != 0) return false;
  BlockReader r(rest);
  r.Literal(rest.substr(0, 3)) && r.Literal(" X") && r.NcNumber() && r.Literal(" Y") &&
      r.NcNumber() && r.Literal(" I") && r.NcNumber() && r.Literal(" J") && r.NcNumber() &&
      r.Literal(" A") && r.NcNumber() && r.Literal(" " + c.blockNumberParameter + ":=" + number);
  return r.AtEnd();
}

bool IsTurnBlock(const std::string& rest, const std::string& number,
                 const postproc::PravixConfig& c) {
  BlockReader r(rest);
  r.Literal(" " + c.turnAngleParameter + ":=") && r.NcNumber() &&
      r.Literal(" " + c.turnBlockWord + " " + c.blockNumberParameter + ":=" + number);
  return r.AtEnd();
}

bool IsLimitBlock(const std::string& rest, const postproc::PravixConfig& c) {
  // The general text keeps a sign position, so a limit of 360 is expected as "<- 360 !!!" with a
  // space before the number.
  const std::string limit = common::GeneralNumberText(c.rotationLimit);
  return rest == " SE13 (DREHWINKEL <-" + limit + " !!!)" ||
         rest == " SE13 (DREHWINKEL >" + limit + " !!!)" || rest == " A+720" || rest == " A-720";
}

bool IsLetterBlock(const std::string& rest, const postproc::PravixConfig& c) {
  if (rest == " " + c.letterROffCommand) return true;
  // The letter commands are indexed from 1, so entry 0 is not looked at.
  for (int letter = 1; letter <= 26; ++letter) {
    if (rest == " " + c.letterCommand[letter]) return true;
  }
  return false;
}

}  // namespace

// Accepts an optional minus, a whole part without needless leading zeros, and exactly two
// decimals. "0.50" and "-12.00" pass; ".50", "007.00", "1.5" and "-0.00" do not.
bool IsNcNumber(const std::string& text) {
  std::size_t at = text.empty() || text[0] != '-' ? 0 : 1;
  const std::size_t point = text.find('.', at);
  if (point == std::string::npos || point == at || text.size() != point + 3) return false;
  const std::string whole = text.substr(at, point - at);
  const std::string decimals = text.substr(point + 1);
  if (whole.find_first_not_of("0123456789") != std::string::npos) return false;
  if (decimals.find_first_not_of("0123456789") != std::string::npos) return false;
  if (whole.size() > 1 && whole[0] == '0') return false;
  const bool zero = whole == "0" && decimals == "00";
  return !(at == 1 && zero);
}

void CheckNcProgram(const std::string& program, const postproc::PravixConfig& config) {
  const std::vector<std::string> lines = SplitLines(program);
  Require(lines.size() >= 4, "a program has its start, N5, N7 and the end mark", program);
  Require(lines[0].size() > 1 && lines[0][0] == '%', "the first line is % and the number",
          lines[0]);
  Require(lines[1] == "N5 (Postprozessor Version " + postproc::VERSION_TEXT + ")",
          "the second line is the version block N5", lines[1]);
  // The ending is 11 characters long and N7 takes 2, so a length of at least 13 keeps the two from
  // overlapping and the subtraction from wrapping.
  Require(lines[2].compare(0, 2, "N7") == 0 && lines[2].size() >= 13 &&
              lines[2].compare(lines[2].size() - 11, 11, " R42<>0 M17") == 0,
          "the third line is the parameter block N7", lines[2]);
  Require(lines.back() == postproc::END_MARK, "the last line is the end mark", lines.back());

  const std::size_t firstBody = 3;
  const std::size_t endMark = lines.size() - 1;
  const std::size_t startTexts = static_cast<std::size_t>(config.startTextCount);
  const std::size_t endTexts = static_cast<std::size_t>(config.endTextCount);
  // Must come before the loop, where the unsigned subtraction of endTexts would wrap if there were
  // too few blocks.
  Require(endMark - firstBody >= startTexts + endTexts, "start and end texts are all written",
          program);
  // Counting goes on from N5; the N7 line is left out of it, so the first block after it is N10.
  float expected = 5;
  for (std::size_t i = firstBody; i < endMark; ++i) {
    expected += postproc::BLOCK_NUMBER_STEP;
    const std::string number = common::PlainNumberText(expected);
    const std::string& line = lines[i];
    // Only the front is compared, so N105 would pass for N10 here, but its rest then starts with
    // "5" instead of the space that every kind begins with.
    Require(line.compare(0, number.size() + 1, "N" + number) == 0,
            "block numbers rise by 5 from N10 without a gap", "expected N" + number + ": " + line);
    const std::string rest = line.substr(number.size() + 1);
    const std::size_t index = i - firstBody;
    if (index < startTexts) {
      Require(rest == " " + config.startText[index + 1], "the start texts follow N7", line);
    } else if (index >= endMark - firstBody - endTexts) {
      // With 10 blocks, 2 start texts and 3 end texts, indexes 0 and 1 are start texts, 2 to 6 the
      // body and 7 to 9 end texts. Index 7 gives 7 - 7 + 1 = 1, the first entry, as the text
      // tables count from 1.
      const std::size_t text = index - (endMark - firstBody - endTexts) + 1;
      Require(rest == " " + config.endText[text], "the end texts come last", line);
    } else {
      Require(IsStraightBlock(rest, number, config) || IsArcBlock(rest, number, config) ||
                  IsTurnBlock(rest, number, config) || IsLimitBlock(rest, config) ||
                  IsLetterBlock(rest, config),
              "every block is one of the dialect's kinds with NC numbers", line);
    }
  }
}

}  // namespace fuzz
