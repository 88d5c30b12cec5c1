// The readers of what the social network answers, on any text: the users.get reply gives a
// name whole and within its length, the wall-post reply one of its three kinds, and the text
// taken as a sign-in address a token only from the redirect page, with an id above 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_text.h"
#include "social/vk_api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace social = vandrel::social;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto name = social::userNameIn(text))
    if (!fuzz_text::withinBound(*name, vandrel::kMaxUserNameLength)) std::abort();

  const social::WallPostReply wall = social::readWallPostReply(text);
  if (wall.kind != social::WallPostReply::Kind::Failed && wall.errorCode != 0) std::abort();

  constexpr std::string_view kPage = "http://vk.test/blank.html";
  const social::SignInRedirect r = social::readSignInRedirect(text, kPage);
  if (r.kind == social::SignInRedirect::Kind::Token) {
    if (r.userId <= 0 || r.token.empty() || text.substr(0, kPage.size()) != kPage) std::abort();
    for (char c : r.token)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) std::abort();
  } else if (!r.token.empty() || r.userId != 0) {
    std::abort();
  }
  return 0;
}
