// rollhome-content encrypt|decrypt: standard input to standard output in the resource format.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Command.h"
#include "platform/crypto/ResourceCipher.h"

namespace rhtool {
namespace {

// Runs both directions of the resource cipher as a filter. The options start with the build's
// content pass phrase and are overwritten by ParseCryptOptions; RunCrypt then reads all of
// standard input, converts it in memory and writes the result. Messages about failures go to
// stderr, which keeps them out of the data on standard output.
struct CryptOptions {
  std::string passPhrase{rh::crypto::ContentPassPhrase()};
  bool help = false;
};

// Returns false (after one line on stderr) on a bad option.
bool ParseCryptOptions(const char* command, const std::vector<std::string>& args, CryptOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--passphrase") {
      if (i + 1 == args.size()) {
        std::fprintf(stderr, "rollhome-content %s: --passphrase needs a value\n", command);
        return false;
      }
      options.passPhrase = args[++i];
    } else if (a.rfind("--passphrase=", 0) == 0) {
      // 13 is the length of "--passphrase=", so the rest is the value. It may be empty here, and
      // if the option is repeated the last one wins.
      options.passPhrase = a.substr(13);
    } else {
      std::fprintf(stderr, "rollhome-content %s: unknown option '%s' (see --help)\n", command, a.c_str());
      return false;
    }
  }
  return true;
}

bool ReadAll(FILE* in, std::string& out) {
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) out.append(buffer, n);
  // fread returns 0 both at the end of the input and on an error; only ferror tells them apart.
  // Without this check a broken read would pass as a shorter input.
  return !std::ferror(in);
}

bool WriteAll(FILE* out, const std::string& data) {
  // The flush is part of the check because fwrite may only have filled the buffer; a full disk can
  // show up as late as that.
  return std::fwrite(data.data(), 1, data.size(), out) == data.size() && std::fflush(out) == 0;
}

int RunCrypt(const char* command, bool encrypt, const std::vector<std::string>& args) {
  CryptOptions options;
  if (!ParseCryptOptions(command, args, options)) return 2;
  // Help is answered before standard input is touched, so it does not wait for data.
  if (options.help) {
    std::printf("usage: rollhome-content %s [--passphrase P]\n"
                "  %s standard input to standard output (default pass phrase: the build's content one)\n",
                command, encrypt ? "encrypts" : "decrypts");
    return 0;
  }
  // stdin and stdout are binary streams on the platforms we build the tool for.
  std::string input;
  if (!ReadAll(stdin, input)) {
    std::fprintf(stderr, "rollhome-content %s: cannot read standard input\n", command);
    return 1;
  }
  std::string output;
  // The two directions report failure differently: encryption throws, decryption returns a result
  // with ok and an error text. Either way the function leaves before WriteAll, so a failed run
  // puts no data on standard output.
  if (encrypt) {
    try {
      output = rh::crypto::EncryptResource(input, options.passPhrase);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "rollhome-content %s: %s\n", command, e.what());
      return 1;
    }
  } else {
    rh::crypto::DecryptResult result = rh::crypto::DecryptResource(input, options.passPhrase);
    if (!result.ok) {
      std::fprintf(stderr, "rollhome-content %s: %s\n", command, result.error.c_str());
      return 1;
    }
    output = std::move(result.plain);
  }
  if (!WriteAll(stdout, output)) {
    std::fprintf(stderr, "rollhome-content %s: cannot write standard output\n", command);
    return 1;
  }
  return 0;
}

// Each lambda fixes the command name for messages and the direction, leaving just the arguments to
// the caller.
const RegisterCommand kEncrypt("encrypt", "encrypt [--passphrase P]   standard input to a resource on standard output",
                               [](const std::vector<std::string>& args) { return RunCrypt("encrypt", true, args); });
const RegisterCommand kDecrypt("decrypt", "decrypt [--passphrase P]   a resource on standard input to its plain text",
                               [](const std::vector<std::string>& args) { return RunCrypt("decrypt", false, args); });

}  // namespace
}  // namespace rhtool
