#pragma once
// The social network as the game speaks to it: the sign-in page and its redirect, the three
// API methods the game calls, and readers for their replies. Nothing here keeps state; the
// token passes through only into the wall post's body, and no reader ever prints it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/build_settings.h"
#include "shell/services/player_name.h"

namespace vandrel::social {

inline constexpr const char* kVkApiVersion = "5.25";
// The promotional post's text, on every platform and in both languages.
inline constexpr const char* kWallMessage = "Я играю в Vandrel!";

// The sign-in page with its parameters, and the page it redirects to with the token.
std::string signInAddress(const BuildSettings& build);
std::string redirectPage(const BuildSettings& build);

struct SignInRedirect {
  enum class Kind {
    LoadOn,     // any other address: the popup goes on loading it
    Token,      // a sign-in: token and userId are set
    Denied,     // a refused sign-in
    Malformed,  // a token address that is not the redirect page's, or without a usable id
  };
  Kind kind = Kind::LoadOn;
  std::string token;
  int64_t userId = 0;
};
// What an address the popup is about to load means. A token is taken only from the redirect
// page ("#access_token=" then letters and digits) with a whole "user_id=" above 0.
SignInRedirect readSignInRedirect(std::string_view address, std::string_view redirectPage);

std::string usersGetAddress(const BuildSettings& build, int64_t userId);
std::string friendsGetAddress(const BuildSettings& build, int64_t userId);
std::string wallPostAddress(const BuildSettings& build);
// owner_id, attachments (the photo and the platform's store page), message, access_token.
std::string wallPostBody(const BuildSettings& build, std::string_view platformName, int64_t owner,
                         std::string_view token);

// A reply that counts as none: empty, "nil" or "null".
bool isAbsentReply(std::string_view body);

// users.get: the first user's first and last name joined by one blank, cut to
// kMaxUserNameLength; nothing when the reply holds no such user.
std::optional<std::string> userNameIn(std::string_view body);

struct WallPostReply {
  enum class Kind {
    Ignored,  // absent, not JSON, or not an object: the blocker stays
    Posted,
    Failed,   // with `error`; errorCode 0 when it had none that reads as a number
  };
  Kind kind = Kind::Ignored;
  int64_t errorCode = 0;
};
WallPostReply readWallPostReply(std::string_view body);

// The API's answer to an expired or foreign token.
inline constexpr int64_t kVkAuthFailed = 5;

}  // namespace vandrel::social
