#include "cli/OptionSpelling.h"

#include <cstddef>
#include <utility>

namespace korvelin::cli {
namespace {

// The option whose long name Name is, or begins; null when there is none. Sets Error when
// several begin with it (and none is Name itself).
const OptionName* Long_Option(std::span<const OptionName> Options, std::string_view Name, std::string& Error) {
  const OptionName* found = nullptr;
  std::string candidates;
  std::size_t count = 0;
  for (const OptionName& option : Options) {
    if (option.Long == Name) return &option;
    if (!option.Long.starts_with(Name)) continue;
    found = &option;
    candidates += (count++ == 0 ? "" : ", ") + std::string(option.Long);
  }
  if (count > 1) {
    Error = "option \"" + std::string(Name) + "\" is ambiguous: " + candidates;
    return nullptr;
  }
  return found;
}

const OptionName* Short_Option(std::span<const OptionName> Options, char Letter) {
  for (const OptionName& option : Options)
    if (option.Short != 0 && option.Short == Letter) return &option;
  return nullptr;
}

// The letters of the group Arg ("-qj2"), one argument each, with the rest after the first
// letter that takes a value as that value; empty when a letter is not an option. Sets
// WantsValue when that letter ends the group: the next argument is its value.
std::vector<std::string> Letters_Of(std::span<const OptionName> Options, const std::string& Arg, bool& WantsValue) {
  std::vector<std::string> spelled;
  WantsValue = false;
  for (std::size_t at = 1; at < Arg.size(); ++at) {
    const OptionName* option = Short_Option(Options, Arg[at]);
    if (option == nullptr) return {};
    spelled.push_back(std::string{'-', Arg[at]});
    if (option->TakesValue) {
      if (at + 1 < Arg.size())
        spelled.push_back(Arg.substr(at + 1));
      else
        WantsValue = true;
      break;
    }
  }
  return spelled;
}

}  // namespace

std::string Spell_Out(std::span<const OptionName> Options, std::vector<std::string>& Args) {
  std::vector<std::string> spelled;
  spelled.reserve(Args.size());
  std::string error;
  bool value_next = false;
  for (std::size_t i = 0; i < Args.size(); ++i) {
    std::string arg = std::move(Args[i]);
    if (value_next || arg.size() < 2 || arg[0] != '-') {
      value_next = false;
      spelled.push_back(std::move(arg));
      continue;
    }
    if (arg == "--") {
      spelled.push_back(std::move(arg));
      for (++i; i < Args.size(); ++i) spelled.push_back(std::move(Args[i]));
      break;
    }
    if (arg[1] == '-') {
      const std::size_t equals = arg.find('=');
      const std::string_view name = std::string_view(arg).substr(0, equals);
      std::string problem;
      const OptionName* option = name.size() > 2 ? Long_Option(Options, name, problem) : nullptr;
      if (!problem.empty() || (option != nullptr && !option->TakesValue && equals != std::string::npos)) {
        if (problem.empty()) problem = std::string(option->Long) + " takes no value";
        if (error.empty()) error = std::move(problem);
      } else if (option != nullptr) {
        arg = std::string(option->Long) + arg.substr(name.size());
        value_next = option->TakesValue && equals == std::string::npos;
      }
      spelled.push_back(std::move(arg));
      continue;
    }
    bool wants_value = false;
    std::vector<std::string> letters = Letters_Of(Options, arg, wants_value);
    if (letters.empty()) {
      spelled.push_back(std::move(arg));
      continue;
    }
    value_next = wants_value;
    for (std::string& letter : letters) spelled.push_back(std::move(letter));
  }
  Args = std::move(spelled);
  return error;
}

}  // namespace korvelin::cli
