#include "shell/services/form_post.h"

#include "shell/services/player_name.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel {

std::vector<engine::HttpHeader> formHeaders(FormAgent agent) {
  return {
      {"User-Agent", agent == FormAgent::Brenvolt ? "Brenvolt Network Agent/1.00"
                                                  : "Ostrakel Network Agent/1.00"},
      {"Content-Type", "application/x-www-form-urlencoded"},
      {"Accept-Language", "en-US"},
  };
}

engine::HttpRequestId formPost(engine::HttpClient& http, std::string url, FormAgent agent,
                               std::string body, engine::Owner owner,
                               engine::HttpCallback onReply, Resend resend) {
  return http.post(std::move(url), formHeaders(agent), std::move(body), std::move(owner),
                   std::move(onReply), resend == Resend::Never);
}

std::string authString(SettingsStore& settings) {
  std::string out;
  for (const char* key : {"vk", "gc", "gp"}) {
    out.append("&").append(key).append("=");
    out.append(engine::percentEncode(settings.getSetting(key).toText()));
  }
  // A name stored whole before names were cut as they arrive is cut here too.
  out.append("&username=");
  out.append(engine::percentEncode(utf8sub(settings.getSetting("username").toText(), 1, kMaxUserNameLength)));
  return out;
}

bool isSignedIn(SettingsStore& settings) {
  for (const char* key : {"vk", "gc", "gp"}) {
    // An id may be stored as text; "0" and "" are sent as no id, so they are none here too.
    const SettingValue id = settings.getSetting(key);
    if (id.isZero()) continue;
    if (id.isText() && (id.toText().empty() || id.toText() == "0")) continue;
    return true;
  }
  return false;
}

void dummy(const engine::HttpReply&) {}

}  // namespace vandrel
