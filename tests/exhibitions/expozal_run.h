#pragma once
// A started game on the recorded network, ready to enter the exhibitions scene and answer its
// gateway requests by hand: the info reply is built from a default the test changes.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace vandrel::exhibitions {

// A participant entry of four dictionary items.
nlohmann::json participant(const std::string& name, int64_t collectionId, const nlohmann::json& voted = 0);
// An exhibition with two entries, nobody's entry yet and nothing to redeem.
nlohmann::json exhibitionInfo(const std::function<void(nlohmann::json&)>& change = {});

class ExpozalRun : public testing_support::SceneFixture {
 protected:
  using Json = nlohmann::json;

  void SetUp() override;

  void signIn() { game().setSetting("vk", "777"); }
  // Enters the scene; with an info reply, answers its first request with it.
  void enter();
  void enter(const Json& info);

  // The bodies sent with that action, in order.
  std::vector<std::string> sent(const std::string& action);
  // Whether each post of that action, in order, went as one the transport must not send again.
  std::vector<bool> sentOnce(const std::string& action);
  // Answers the latest request of that action; false when there is none open.
  bool answer(const std::string& action, const std::string& body);

  // A warehouse row with the id given, of a dictionary item, hashed as the game hashes it.
  int64_t storeRow(int64_t id, int64_t category, int64_t itemId, int64_t durability = 6);
  // Fills slot k (0 to 3) from the picker with the row of that id.
  bool choose(int slot, int64_t rowId);
  // The picker cells offered for a slot, by row id.
  std::vector<int64_t> offered(int slot);

  bool shows(const std::string& text) { return findText(text) != nullptr; }
};

// The form fields of a body, decoded, in order.
std::vector<std::pair<std::string, std::string>> fieldsOf(const std::string& body);

}  // namespace vandrel::exhibitions
