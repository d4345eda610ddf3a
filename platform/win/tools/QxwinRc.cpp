// qxwin_rc: compiles a module's resource folder (resources.txt and the files it names) into
// a C++ source that registers the resources with qxwin under the module's handle when the
// module is loaded. Usage: qxwin_rc <folder>/resources.txt <output.cpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../src/Utf16_p.h"

namespace {

struct Resource {
  std::string type;  // "#n" for numeric types
  std::string name;  // "#n" for numeric names
  std::vector<unsigned char> data;
};

namespace fs = std::filesystem;

// Popups nested deeper than this are refused (the stand-in's menu loader refuses them too).
constexpr size_t kMaxMenuDepth = 32;

// A fault of the manifest or of a file it names, with its place ("file:line").
struct ManifestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ManifestError(where + ": " + what);
}

bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A 16-bit resource, string or menu item id written in decimal.
unsigned idOf(const std::string& word, const std::string& where, const std::string& what) {
  if (!allDigits(word)) fail(where, what + " " + word + " is not a number");
  const size_t digits = word.find_first_not_of('0');
  if (digits != std::string::npos && (word.size() - digits > 5 || std::stoul(word) > 65535))
    fail(where, what + " " + word + " above 65535");
  return digits == std::string::npos ? 0u : unsigned(std::stoul(word));
}

// A file the manifest names: a regular file inside the resource folder (after links are
// followed), never one elsewhere on the machine.
std::string fileInFolder(const std::string& dir, const std::string& name,
                         const std::string& where) {
  const fs::path relative(name);
  if (relative.empty() || relative.has_root_path())
    fail(where, name + " is not inside the resource folder");
  std::error_code ec;
  const fs::path folder = fs::canonical(dir.empty() ? "." : dir, ec);
  if (ec) fail(where, "cannot read the resource folder " + dir);
  const fs::path file = fs::weakly_canonical(folder / relative, ec);
  if (ec) fail(where, "cannot read " + name);
  const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  if (end != folder.end() || rest == file.end())
    fail(where, name + " is not inside the resource folder");
  if (!fs::is_regular_file(file, ec)) fail(where, name + " is not a file");
  return file.string();
}

std::vector<unsigned char> readFile(const std::string& path, const std::string& where) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(where, "cannot read " + path);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
}

// Splits a line into words; "quoted text" is one word with \n \t \\ \" escapes.
std::vector<std::string> words(const std::string& line, const std::string& where) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          w += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        } else {
          w += c;
        }
      }
      if (!closed) fail(where, "unterminated quote");
      out.push_back(w);
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      out.push_back(line.substr(start, i - start));
    }
  }
  return out;
}

// Calls `statement` with the words of each line of a file that is not empty or a "#"
// comment, and the file and line number the words came from.
void forEachLine(const std::string& path,
                 const std::function<void(const std::vector<std::string>& words,
                                          const std::string& where)>& statement) {
  // A folder opens as a stream that reads nothing: it would pass as an empty manifest.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) fail(path, "is not a file");
  std::ifstream in(path);
  if (!in) fail(path, "cannot read");
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    std::string where = path + ":" + std::to_string(lineNo);
    auto w = words(line, where);
    if (!w.empty() && w[0][0] != '#') statement(w, where);
  }
}

std::u16string utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int n;
    if (c < 0x80) cp = c, n = 0;
    else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, n = 1;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, n = 2;
    else cp = c & 0x07, n = 3;
    for (int k = 1; k <= n && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n + 1;
    qxwin::appendUtf16(out, cp);
  }
  return out;
}

void put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void putText(std::vector<unsigned char>& out, const std::string& text) {
  for (char16_t c : utf16(text)) put16(out, c);
  put16(out, 0);
}

// String tables: "<id> <text>" per line, "#" comments; grouped in blocks of 16 strings.
void stringTable(const std::string& path, std::vector<Resource>& out) {
  std::map<unsigned, std::string> strings;
  forEachLine(path, [&](const std::vector<std::string>& w, const std::string& where) {
    if (w.size() != 2 || !allDigits(w[0])) fail(where, "expected: <id> \"text\"");
    const unsigned id = idOf(w[0], where, "string id");
    if (strings.count(id)) fail(where, "string id " + w[0] + " given twice");
    strings[id] = w[1];
  });
  std::map<unsigned, std::vector<std::string>> blocks;
  for (auto& [id, text] : strings) {
    auto& b = blocks[id / 16 + 1];
    b.resize(16);
    b[id % 16] = text;
  }
  for (auto& [block, texts] : blocks) {
    Resource r{"#6", "#" + std::to_string(block), {}};
    for (auto& t : texts) {
      std::u16string u = utf16(t);
      put16(r.data, unsigned(u.size()));
      for (char16_t c : u) put16(r.data, c);
    }
    out.push_back(std::move(r));
  }
}

// Menus in the standard menu resource layout, from lines:
//   POPUP "text" ... END | ITEM "text" <id> [GRAYED] [CHECKED] [DISABLED] | SEPARATOR
void menu(const std::string& path, Resource& r) {
  struct Item {
    bool popup = false, separator = false;
    unsigned flags = 0, id = 0;
    std::string text;
    std::vector<Item> children;
  };
  std::vector<Item> root;
  std::vector<std::vector<Item>*> stack{&root};
  forEachLine(path, [&](const std::vector<std::string>& w, const std::string& where) {
    if (w[0] == "POPUP") {
      if (w.size() < 2) fail(where, "POPUP needs its text");
      if (stack.size() > kMaxMenuDepth)
        fail(where, "popups nested deeper than " + std::to_string(kMaxMenuDepth));
      Item it;
      it.popup = true;
      it.text = w[1];
      stack.back()->push_back(it);
      stack.push_back(&stack.back()->back().children);
    } else if (w[0] == "END") {
      if (stack.size() < 2) fail(where, "END without POPUP");
      stack.pop_back();
    } else if (w[0] == "SEPARATOR") {
      Item it;
      it.separator = true;
      stack.back()->push_back(it);
    } else if (w[0] == "ITEM") {
      if (w.size() < 3 || !allDigits(w[2]))
        fail(where, "expected: ITEM \"text\" <id> [GRAYED] [CHECKED]");
      Item it;
      it.text = w[1];
      it.id = idOf(w[2], where, "menu item id");
      for (size_t k = 3; k < w.size(); ++k) {
        if (w[k] == "GRAYED") it.flags |= 0x0001;
        else if (w[k] == "DISABLED") it.flags |= 0x0002;
        else if (w[k] == "CHECKED") it.flags |= 0x0008;
        else fail(where, "unknown option " + w[k]);
      }
      stack.back()->push_back(it);
    } else {
      fail(where, "unknown menu line " + w[0]);
    }
  });
  if (stack.size() != 1) fail(path, "POPUP without END");
  put16(r.data, 0);  // version
  put16(r.data, 0);  // header size
  std::function<void(const std::vector<Item>&)> emit = [&](const std::vector<Item>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      unsigned flags = it.flags | (i + 1 == items.size() ? 0x0080 : 0);  // MF_END on the last item
      if (it.popup) {
        put16(r.data, flags | 0x0010);  // MF_POPUP
        putText(r.data, it.text);
        emit(it.children);
      } else if (it.separator) {
        put16(r.data, flags);
        put16(r.data, 0);
        put16(r.data, 0);
      } else {
        put16(r.data, flags);
        put16(r.data, it.id);
        putText(r.data, it.text);
      }
    }
  };
  emit(root);
}

std::string cString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace

static int run(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qxwin_rc <resources.txt> <output.cpp>\n";
    return 2;
  }
  std::string manifest = argv[1];
  std::string dir = manifest.substr(0, manifest.find_last_of('/') + 1);
  static const std::map<std::string, int> kNumericTypes = {
      {"CURSOR", 1},   {"BITMAP", 2},        {"ICON", 3},        {"MENU", 4},
      {"DIALOG", 5},   {"STRINGTABLE", 6},   {"FONT", 8},        {"ACCELERATORS", 9},
      {"RCDATA", 10},  {"GROUP_CURSOR", 12}, {"GROUP_ICON", 14}, {"VERSION", 16},
      {"MANIFEST", 24}};
  std::vector<Resource> resources;
  forEachLine(manifest, [&](const std::vector<std::string>& w, const std::string& where) {
    if (w[0] == "STRINGTABLE") {
      if (w.size() != 2) fail(where, "expected: STRINGTABLE <file>");
      stringTable(fileInFolder(dir, w[1], where), resources);
      return;
    }
    if (w.size() != 3) fail(where, "expected: <type> <name> <file>");
    Resource r;
    auto nt = kNumericTypes.find(w[0]);
    r.type = nt != kNumericTypes.end() ? "#" + std::to_string(nt->second) : w[0];
    if (allDigits(w[0])) r.type = "#" + std::to_string(idOf(w[0], where, "resource type"));
    r.name = allDigits(w[1]) ? "#" + std::to_string(idOf(w[1], where, "resource id")) : w[1];
    const std::string file = fileInFolder(dir, w[2], where);
    if (w[0] == "MENU") menu(file, r);
    else r.data = readFile(file, where);
    for (auto& other : resources)
      if (other.type == r.type && other.name == r.name)
        fail(where, "resource " + w[0] + " " + w[1] + " given twice");
    resources.push_back(std::move(r));
  });

  std::ostringstream out;
  out << "// Generated by qxwin_rc from " << manifest << ". Do not edit.\n"
      << "#include <qxwin_test.h>\n\nnamespace {\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    out << "alignas(8) const unsigned char kData" << i << "[] = {";
    const auto& d = resources[i].data;
    if (d.empty()) out << "0";
    for (size_t k = 0; k < d.size(); ++k) {
      if (k % 24 == 0) out << "\n  ";
      out << unsigned(d[k]) << ",";
    }
    out << "\n};\n";
  }
  out << "const QXWIN_RESOURCE kResources[] = {\n";
  for (size_t i = 0; i < resources.size(); ++i)
    out << "  {" << cString(resources[i].type) << ", " << cString(resources[i].name) << ", kData"
        << i << ", " << resources[i].data.size() << "UL},\n";
  if (resources.empty()) out << "  {\"#10\", \"#0\", nullptr, 0UL},\n";
  out << "};\n"
      << "__attribute__((constructor)) void registerModuleResources() {\n"
      << "  qxwinRegisterResources(kResources, kResources, " << resources.size() << ");\n}\n"
      << "__attribute__((destructor)) void unregisterModuleResources() { qxwinUnregisterResources(kResources); }\n"
      << "}  // namespace\n";
  std::string text = out.str();
  std::ofstream f(argv[2], std::ios::binary);
  if (!f) fail(argv[2], "cannot write");
  // The text is only on the disk once the file is closed: a full disk shows then.
  f << text;
  f.close();
  if (!f) fail(argv[2], "cannot write");
  return 0;
}

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const ManifestError& e) {
    std::cerr << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << (argc > 1 ? argv[1] : "qxwin_rc") << ": " << e.what() << "\n";
  }
  return 1;
}
