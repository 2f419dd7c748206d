/*
 * Takes the upper-cased character behind each of the first two "<" marks of three prompt texts as
 * a dialogue key, so the texts must be loaded first.
 */
#include "simulator/start/key_letters.h"

#include "common/ascii_case.h"

namespace simulator {

namespace {

constexpr char KEY_MARK = '<';
constexpr int TEXT_FILE_PROMPT = 7;
constexpr int TEXT_VIEW_PROMPT = 13;
constexpr int TEXT_END_PROMPT = 23;

// The character at `position` in upper case; "" past the end.
std::string UpperLetterAt(const std::string& text, std::size_t position) {
  if (position >= text.size()) return "";
  return common::AsciiUpperText(text.substr(position, 1));
}

}  // namespace

void TakeMarkedKeys(const std::string& text, std::string& first, std::string& second) {
  const std::size_t firstMark = text.find(KEY_MARK);
  if (firstMark == std::string::npos) return;
  first = UpperLetterAt(text, firstMark + 1);
  // Starting behind the first mark keeps it from being found again: "<ja <nein" gives J, then N.
  const std::size_t secondMark = text.find(KEY_MARK, firstMark + 1);
  if (secondMark != std::string::npos) second = UpperLetterAt(text, secondMark + 1);
}

void DeriveKeyLetters(const Texts& texts, KeyLetters& keys) {
  // The reset keeps a letter from an earlier call from surviving where a mark is missing.
  keys = KeyLetters{};
  TakeMarkedKeys(texts[TEXT_FILE_PROMPT], keys.keyList, keys.keyEnd);
  TakeMarkedKeys(texts[TEXT_VIEW_PROMPT], keys.keyYes, keys.keyNo);
  TakeMarkedKeys(texts[TEXT_END_PROMPT], keys.keyRepeat, keys.keyQuit);
}

}  // namespace simulator
