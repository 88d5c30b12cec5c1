#pragma once
// The expert's popup: the big frame with the item in its block, the expert's name with the
// button that draws another, four rows of a label and a figure, and two buttons. The unpacking
// screen's appraisal and the warehouse's repair share this arrangement and bring their own
// captions, figures and actions.
//
//   ExpertPopupContent c;
//   c.title = tr["expert_rate"]; c.nameCaption = tr["expert_name"];
//   c.rows[0] = {tr["condition"], "?/10"};
//   c.buttons[0] = {"sklad-sellall-btn", tr["sell_for"], "12", "coin"};
//   auto popup = ExpertPopup::show(game, layer, item, game.names().namesBase, c);
//   popup->onButton(0, [&] { ... });
//   popup->setRowValue(0, "7/10");
// The caller keeps the shared pointer while the popup is open; the popup's touches reach
// nothing once it is dropped. Closing removes the popup's group, and with it every timer
// bound to group()->owner().
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/item.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_breaker.h"

namespace vandrel {

class Game;

struct ExpertPopupContent {
  struct Row {
    std::string label;
    std::string value;
    std::string icon;  // "coin", "energy" or none
    // Price rows are laid out word by word so that a long label wraps.
    bool wrapLabel = false;
  };
  struct Button {
    std::string picture;  // "sklad-sellall-btn", "rate-btn", "repair-btn"
    std::string caption;
    std::string figure;  // none: the caption stands alone in the middle
    std::string icon;
  };
  std::string title;
  std::string nameCaption;
  std::array<Row, 4> rows;
  std::array<Button, 2> buttons;
};

class ExpertPopup {
 public:
  // Over a black layer in its own group in parent. names: the list the expert's name is drawn
  // from (it may repeat); the item shows its `imageFile`, when it has one.
  static std::shared_ptr<ExpertPopup> show(Game& game, engine::Group* parent, const ItemMeta& item,
                                           std::vector<std::string> names,
                                           const ExpertPopupContent& content);
  ExpertPopup(Game& game, engine::Group* parent, std::vector<std::string> names);
  ExpertPopup(const ExpertPopup&) = delete;
  ExpertPopup& operator=(const ExpertPopup&) = delete;

  engine::Group* group() const { return popup_.group(); }
  bool open() const;
  // Removes the popup; its timers go with its group.
  void close();
  // The close button: clicks, closes, then runs action.
  void onClose(std::function<void()> action) { onClose_ = std::move(action); }
  // Runs action when a touch ends on button i (0 left, 1 right). No click of its own.
  void onButton(int i, std::function<void()> action);

  // Valid while the popup is open.
  const ShadowedText& row(int i) const { return rows_[i]; }
  // The figure of row i, with its icon moved beside it.
  void setRowValue(int i, const std::string& text);
  // Button i with its caption, figure and icon at one opacity.
  void setButtonAlpha(int i, double alpha);
  void setButtonFigure(int i, const std::string& text);
  const std::string& expertName() const { return name_; }
  engine::Image* itemPicture() const { return item_.get(); }
  engine::Image* countBadge() const { return badge_.get(); }

 private:
  struct ButtonParts {
    engine::NodeRef<engine::Image> picture;
    ShadowedText caption, figure;
    engine::NodeRef<engine::Image> icon;
    std::function<void()> action;
  };
  void build(const ItemMeta& item, const ExpertPopupContent& content);
  void drawItem(const ItemMeta& item);
  void drawName();
  void placeChangeButton();
  void drawRows(const ExpertPopupContent& content);
  void drawButton(int i, const ExpertPopupContent::Button& b);
  void placeFigure(const ShadowedText& figure, engine::Image* icon, double x, double y);

  Game& game_;
  ModalPopup popup_;
  std::weak_ptr<ExpertPopup> self_;
  std::vector<std::string> names_;
  std::string nameCaption_;
  std::string name_;
  ShadowedText nameText_;
  engine::NodeRef<engine::Image> change_;
  engine::NodeRef<engine::Image> item_, badge_;
  std::array<ShadowedText, 4> rows_;
  std::array<engine::NodeRef<engine::Image>, 4> rowIcons_;
  std::array<WordList, 4> labelWords_;
  std::array<ButtonParts, 2> buttons_;
  std::function<void()> onClose_;
};

}  // namespace vandrel
