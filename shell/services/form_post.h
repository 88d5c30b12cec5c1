#pragma once
// Every request to a gateway script of the game server is a form post with the same three
// headers; only the agent string differs by gateway. Also the identity suffix that several
// gateways append, and the listener for replies the game ignores.
#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "shell/services/settings_store.h"

namespace vandrel {

enum class FormAgent {
  Brenvolt,  // delivery and exhibition gateways
  Ostrakel,  // every other post
};

std::vector<engine::HttpHeader> formHeaders(FormAgent agent);

// Whether the transport may send a post again by itself. Never for one that changes the
// server's state (an entry, a raise, a payment): a second arrival would be a second act.
enum class Resend { Allowed, Never };

// Posts body (already form-encoded) to url with the form headers.
engine::HttpRequestId formPost(engine::HttpClient& http, std::string url, FormAgent agent,
                               std::string body, engine::Owner owner, engine::HttpCallback onReply,
                               Resend resend);

// "&vk=…&gc=…&gp=…&username=…" from the settings of those names (0 where none), each value
// percent-encoded; the name cut to kMaxUserNameLength characters.
std::string authString(SettingsStore& settings);

// Signed in when any of `vk`, `gc` and `gp` holds an id: not the number 0, nor the text "0" or "".
bool isSignedIn(SettingsStore& settings);

// The reply listener of posts whose answer the game ignores.
void dummy(const engine::HttpReply& reply);

}  // namespace vandrel
