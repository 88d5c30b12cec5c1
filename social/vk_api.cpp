/*
 * Builds the addresses and form body for the VK calls and reads what comes back, without sending
 * anything itself. Sign-in starts from signInAddress and ends in readSignInRedirect, which takes
 * the token and user id out of the address the popup reaches. Those two values then serve the
 * later calls. The readers report bad input through an empty optional or a result kind.
 */
#include "social/vk_api.h"

#include <cmath>

#include "engine/json/json.h"
#include "engine/net/http_client.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::social {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale; '&', '#' and '=' all end a run.
bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The run of letters and digits right after mark, or "" when mark is absent.
std::string_view runAfter(std::string_view text, std::string_view mark) {
  // The first occurrence counts: in "user_id=42&state=1" the mark "user_id=" gives "42".
  const size_t at = text.find(mark);
  if (at == std::string_view::npos) return {};
  size_t end = at + mark.size();
  while (end < text.size() && isLetterOrDigit(text[end])) ++end;
  return text.substr(at + mark.size(), end - at - mark.size());
}

std::optional<int64_t> positiveId(std::string_view digits) {
  // Eighteen digits stay below the int64_t maximum of about 9.22e18, so the sum below cannot
  // overflow.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  int64_t id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  // Leading zeros are accepted, so "007" gives 7, but "0" gives nothing.
  return id > 0 ? std::optional<int64_t>(id) : std::nullopt;
}

// Expects a base without a query: the first field is joined with '?', the others with '&'. Values
// are percent-encoded, names are written as they stand.
std::string query(std::string base, std::initializer_list<std::pair<const char*, std::string>> fields) {
  char sep = '?';
  for (const auto& [name, value] : fields) {
    base.append(1, sep).append(name).append("=").append(engine::percentEncode(value));
    sep = '&';
  }
  return base;
}

}  // namespace

// Sent as `redirect_uri` by signInAddress, so the page to compare a redirect with should come from
// here too.
std::string redirectPage(const BuildSettings& build) { return build.vkOAuthAddress + "/blank.html"; }

std::string signInAddress(const BuildSettings& build) {
  return query(build.vkOAuthAddress + "/authorize", {{"client_id", build.vkAppId},
                                                      {"scope", "friends,wall"},
                                                      {"redirect_uri", redirectPage(build)},
                                                      {"display", "mobile"},
                                                      {"v", kVkApiVersion},
                                                      {"response_type", "token"}});
}

SignInRedirect readSignInRedirect(std::string_view address, std::string_view page) {
  SignInRedirect r;
  if (address.find("access_token") != std::string_view::npos) {
    // Assumed until the page, the token and the id all hold. The character after the page must be
    // '#' or '?', so an address that merely begins alike, such as one going on with "blank.htmlx",
    // stays Malformed.
    r.kind = SignInRedirect::Kind::Malformed;
    // The redirect page alone may hand over a token: a page the popup wandered to may not.
    const bool fromPage = address.substr(0, page.size()) == page && address.size() > page.size() &&
                          (address[page.size()] == '#' || address[page.size()] == '?');
    const std::string_view token = runAfter(address, "#access_token=");
    const auto id = positiveId(runAfter(address, "user_id="));
    if (fromPage && !token.empty() && id) {
      r.kind = SignInRedirect::Kind::Token;
      r.token = std::string(token);
      r.userId = *id;
    }
  } else if (address.find("access_denied") != std::string_view::npos) {
    // Reached only without "access_token" in the address; an address with neither word keeps the
    // default kind, as the popup passes through other pages on the way.
    r.kind = SignInRedirect::Kind::Denied;
  }
  return r;
}

std::string usersGetAddress(const BuildSettings& build, int64_t userId) {
  return query(build.vkApiAddress + "/method/users.get",
               {{"user_ids", std::to_string(userId)}, {"v", kVkApiVersion}});
}

std::string friendsGetAddress(const BuildSettings& build, int64_t userId) {
  return query(build.vkApiAddress + "/method/friends.get", {{"user_id", std::to_string(userId)},
                                                            {"v", kVkApiVersion},
                                                            {"fields", "nickname,domain,photo_100,id"},
                                                            {"order", "hints"}});
}

// Carries no fields: the message and the token travel in the form body from wallPostBody.
std::string wallPostAddress(const BuildSettings& build) { return build.vkApiAddress + "/method/wall.post"; }

std::string wallPostBody(const BuildSettings& build, std::string_view platformName, int64_t owner,
                         std::string_view token) {
  // Any platform name other than exactly "Android" gets the iOS store page.
  const std::string& store = platformName == "Android" ? build.storePageAndroid : build.storePageIos;
  return engine::formBody({{"owner_id", std::to_string(owner)},
                           {"attachments", build.vkPhotoAttachment + "," + store},
                           {"message", kWallMessage},
                           {"access_token", std::string(token)}});
}

bool isAbsentReply(std::string_view body) { return body.empty() || body == "nil" || body == "null"; }

std::optional<std::string> userNameIn(std::string_view body) {
  if (isAbsentReply(body)) return std::nullopt;
  auto json = engine::parseJson(body);
  if (!json || !json->is_object()) return std::nullopt;
  auto response = json->find("response");
  // The emptiness test must come before the first element is taken below.
  if (response == json->end() || !response->is_array() || response->empty()) return std::nullopt;
  const engine::Json& user = (*response)[0];
  auto first = engine::jsonStringField(user, "first_name");
  auto last = engine::jsonStringField(user, "last_name");
  if (!first || !last) return std::nullopt;
  // Cut after joining, so the limit covers both names and the space between them.
  return utf8sub(*first + " " + *last, 1, kMaxUserNameLength);
}

WallPostReply readWallPostReply(std::string_view body) {
  WallPostReply r;
  if (isAbsentReply(body)) return r;
  auto json = engine::parseJson(body);
  if (!json || !json->is_object()) return r;
  auto error = json->find("error");
  // An object without `error` counts as posted, whatever else it holds; `response` is not looked
  // at.
  if (error == json->end()) {
    r.kind = WallPostReply::Kind::Posted;
    return r;
  }
  r.kind = WallPostReply::Kind::Failed;
  // The range is checked before the cast to a whole number. A missing or oversized code leaves
  // `errorCode` at its default, and the reply still counts as Failed.
  if (auto code = engine::jsonNumberField(*error, "error_code");
      code && std::isfinite(*code) && std::fabs(*code) < 1e15)
    r.errorCode = static_cast<int64_t>(*code);
  return r;
}

}  // namespace vandrel::social
