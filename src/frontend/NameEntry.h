#pragma once
// The name the player goes by on the boards, typed on keys of the panel's own (a finger
// taps them; arrow keys or a gamepad move over them and press them), so it works alike on
// a phone, a desktop and a television. OK checks the boards' name rule before anything is
// sent and says what is wrong; "Leave the boards" forgets the name and the secret.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace sl

namespace starlift {

class NameEntry : public sl::Component {
  SL_COMPONENT(NameEntry)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// Each time the panel opens: the stored name to edit.
  void OnEnable() override;

  /// Adds a character (upper or lower case letters follow the shift key).
  void Type(const std::string& character);
  void onBackspaceClick();
  void onShiftClick();
  void onSpaceClick() { Type(" "); }
  /// Keeps the name when the rule takes it, else shows why not and keeps the panel open.
  void onOkClick();
  void onCancelClick();
  void onLeaveClick();
  /// The text being edited (tools: the same as typing it).
  void SetText(const std::string& text);
  const std::string& text() const { return text_; }

  /// What the settings row's button says: the name, or an invitation to pick one.
  static std::string RowCaption();

  sl::Ref<sl::Text> field;
  sl::Ref<sl::Text> problem;
  sl::Ref<sl::Button> leaveButton;
  sl::Ref<sl::AudioSource> tapSound;
  /// The settings row that opened the panel: its caption is the name.
  sl::Ref<sl::Button> opener;
  /// Letter keys, whose captions follow the shift key.
  std::vector<sl::Ref<sl::Button>> letterKeys;

 private:
  void Show();
  void Close();

  std::string text_;
  bool upper_ = true;
};

}  // namespace starlift
