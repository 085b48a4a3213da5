#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace volpara::headless {

// A text argument of a transcript line: double-quoted, with \" \\ and \n escaped.
std::string quoted(std::string_view text);

// The headless program's output, one event a line.
class Transcript {
  public:
    explicit Transcript(std::ostream& out) : out_(out) {}
    void line(const std::string& text) { out_ << text << '\n'; }
    std::ostream& stream() { return out_; }

  private:
    std::ostream& out_;
};

}  // namespace volpara::headless
