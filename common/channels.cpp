#include "common/channels.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "common/dos_names.h"
#include "common/line_reader.h"
#include "common/print_spooler.h"
#include "common/run_error.h"
#include "common/text_file.h"
#include "common/write_all.h"

namespace common {

struct Channels::Input {
  Input(std::string_view inputName, std::unique_ptr<InputFile> file)
      : name(inputName), reader(std::move(file)) {}
  Input(std::string_view inputName, std::string text)
      : name(inputName), reader(std::move(text), inputName) {}

  std::string name;
  std::string hostPath;  // the file it is read from; empty for a text or a device
  LineReader reader;
};

struct Channels::Output {
  std::string name;
  DeviceKind device = DeviceKind::None;
  std::optional<OutputFile> file;  // for DeviceKind::None
  std::string text;                // not yet passed on
  bool passedOn = false;

  // A file takes a long text in pieces (NUL keeps none).
  void PassOnPiece() {
    if (text.size() < OUTPUT_PIECE || device != DeviceKind::None) return;
    file->Append(text);
    passedOn = true;
    text.clear();
  }
};

Channels::Channels() = default;

// Whatever is still open was not closed by the program: a run that ends early writes nothing.
Channels::~Channels() = default;

void Channels::OpenInput(int channel, std::string_view dosName) {
  Close(channel);
  DeviceKind device = DeviceOf(dosName);
  if (device == DeviceKind::Printer) throw DeviceUnavailable(dosName);
  if (device == DeviceKind::Null) {
    OpenInputText(channel, dosName, std::string());
    return;
  }
  // Read as the lines are taken, so that a long file is never held whole.
  auto input = std::make_unique<Input>(dosName, std::make_unique<InputFile>(dosName));
  input->hostPath = ResolveForReading(dosName);
  lastInput_ = nullptr;
  inputs_[channel] = std::move(input);
}

void Channels::OpenOutput(int channel, std::string_view dosName) {
  Close(channel);
  auto output = std::make_unique<Output>();
  output->name = std::string(dosName);
  output->device = DeviceOf(dosName);
  if (output->device == DeviceKind::None) {
    // Replacing a file that is open for reading (the drawing named as its own output) would
    // destroy it; DOS refused such an open.
    const std::string target = ResolveForWriting(dosName);
    for (const auto& [number, input] : inputs_) {
      std::error_code error;
      if (!input->hostPath.empty() && std::filesystem::equivalent(target, input->hostPath, error)) {
        throw FileAlreadyOpen(dosName);
      }
    }
    output->file.emplace(dosName);
    // Room for a piece and the line that passes it, taken from memory only as it is written:
    // the text then never moves while it grows.
    output->text.reserve(OUTPUT_PIECE + MAX_LINE_LENGTH);
  }
  lastOutput_ = nullptr;
  outputs_[channel] = std::move(output);
}

void Channels::OpenInputText(int channel, std::string_view name, std::string text) {
  Close(channel);
  lastInput_ = nullptr;
  inputs_[channel] = std::make_unique<Input>(name, std::move(text));
}

bool Channels::AtEnd(int channel) const { return InputOf(channel).reader.AtEnd(); }

std::string Channels::ReadLine(int channel) { return std::string(ReadLineView(channel)); }

std::string_view Channels::ReadLineView(int channel) {
  Input& input = InputOf(channel);
  if (input.reader.AtEnd()) throw InputPastEnd(input.name);
  return input.reader.ReadLine();
}

std::string Channels::ReadItem(int channel) { return std::string(ReadItemView(channel)); }

std::string_view Channels::ReadItemView(int channel) {
  Input& input = InputOf(channel);
  if (input.reader.AtEnd()) throw InputPastEnd(input.name);
  return input.reader.ReadItem();
}

bool Channels::SkipToLineHolding(int channel, const std::vector<std::string_view>& words) {
  return InputOf(channel).reader.SkipToLineHolding(words);
}

LineReader& Channels::InputReader(int channel) { return InputOf(channel).reader; }

bool Channels::ConvertsUtf8(int channel) const { return InputOf(channel).reader.convertsUtf8(); }

int Channels::LineNumber(int channel) const { return InputOf(channel).reader.lineNumber(); }

std::string Channels::Name(int channel) const {
  auto input = inputs_.find(channel);
  if (input != inputs_.end()) return input->second->name;
  return OutputOf(channel).name;
}

void Channels::Write(int channel, std::string_view text) {
  Output& output = OutputOf(channel);
  if (output.device == DeviceKind::Null) return;
  output.text += text;
  output.PassOnPiece();
}

void Channels::WriteLine(int channel, std::string_view text) {
  Output& output = OutputOf(channel);
  if (output.device == DeviceKind::Null) return;
  output.text.append(text).append("\r\n", 2);
  output.PassOnPiece();
}

const std::string& Channels::Written(int channel) const { return OutputOf(channel).text; }

void Channels::Close(int channel) {
  lastInput_ = nullptr;
  inputs_.erase(channel);
  auto found = outputs_.find(channel);
  if (found == outputs_.end()) return;
  // Out of the table first, so that a failing write leaves the channel closed.
  std::unique_ptr<Output> output = std::move(found->second);
  lastOutput_ = nullptr;
  outputs_.erase(found);
  if (output->device == DeviceKind::None && output->passedOn) {
    output->file->Append(output->text);
    output->file->Finish();
  } else if (output->device == DeviceKind::None) {
    output->file->WriteText(output->text);
  }
  if (output->device == DeviceKind::Printer && !output->text.empty()) {
    SendToPrinter(output->text, output->name);
  }
  // Standard output takes the program once it is complete, as a pipe does.
  if (output->device == DeviceKind::StandardOutput && WriteAll(STDOUT_FILENO, output->text) != 0) {
    throw DeviceIoError(output->name);
  }
}

void Channels::CloseAll() {
  lastInput_ = nullptr;
  inputs_.clear();
  // Every output gets its turn; the first failure is reported after all are closed.
  std::optional<RunError> failure;
  while (!outputs_.empty()) {
    try {
      Close(outputs_.begin()->first);
    } catch (const RunError& error) {
      if (!failure) failure = error;
    }
  }
  if (failure) throw *failure;
}

void Channels::Discard(int channel) {
  lastInput_ = nullptr;
  inputs_.erase(channel);
  lastOutput_ = nullptr;
  outputs_.erase(channel);
}

void Channels::DiscardAll() {
  lastInput_ = nullptr;
  inputs_.clear();
  lastOutput_ = nullptr;
  outputs_.clear();
}

Channels::Input& Channels::FindInput(int channel) const {
  auto found = inputs_.find(channel);
  if (found == inputs_.end()) throw BadFileNumber(channel);
  lastChannel_ = channel;
  lastInput_ = found->second.get();
  return *found->second;
}

Channels::Output& Channels::FindOutput(int channel) const {
  auto found = outputs_.find(channel);
  if (found == outputs_.end()) throw BadFileNumber(channel);
  lastOutputChannel_ = channel;
  lastOutput_ = found->second.get();
  return *found->second;
}

}  // namespace common
