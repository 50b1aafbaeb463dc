/*
 * Edits the player's name in a buffer, text_, and redraws the field and the key captions from it
 * after a change. Opening the panel loads the stored name into the buffer, and typing changes the
 * buffer alone. OK hands it to Boards::SetName once PlayerName::Problem has nothing to say against
 * it. OK, Cancel and Leave all finish in Close, which refreshes the opener's caption and hides the
 * panel.
 */
#include "frontend/NameEntry.h"

#include <cctype>

#include "boards/Boards.h"
#include "boards/PlayerName.h"
#include "frontend/ButtonCaption.h"
#include "frontend/CaptionColors.h"
#include "frontend/MenuSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace starlift {

void NameEntry::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(field);
  SL_FIELD(problem);
  SL_FIELD(leaveButton);
  SL_FIELD(tapSound);
  SL_FIELD(opener);
}

void NameEntry::RegisterOperations() {
  using Op = sl::Operations;
  Op::Register<NameEntry, const std::string&>("Type", &NameEntry::Type);
  Op::Register<NameEntry, const std::string&>("SetText", &NameEntry::SetText);
  Op::Register<NameEntry>("onBackspaceClick", &NameEntry::onBackspaceClick);
  Op::Register<NameEntry>("onShiftClick", &NameEntry::onShiftClick);
  Op::Register<NameEntry>("onOkClick", &NameEntry::onOkClick);
  Op::Register<NameEntry>("onCancelClick", &NameEntry::onCancelClick);
  Op::Register<NameEntry>("onLeaveClick", &NameEntry::onLeaveClick);
}

std::string NameEntry::RowCaption() {
  const std::string name = sl::PlayerPrefs::GetString(PrefKeys::kPlayerName);
  return name.empty() ? "Pick a name" : name;
}

// Reloading drops whatever a cancelled edit left behind. Without a stored name the keys start in
// capitals and there is nothing to leave, so that button is hidden.
void NameEntry::OnEnable() {
  text_ = sl::PlayerPrefs::GetString(PrefKeys::kPlayerName);
  upper_ = text_.empty();
  if (sl::Text* p = problem.Get()) p->text = "";
  if (sl::Button* leave = leaveButton.Get()) leave->gameObject().SetActive(!text_.empty());
  Show();
}

void NameEntry::Show() {
  if (sl::Text* f = field.Get()) f->text = text_ + "_";
  for (const sl::Ref<sl::Button>& key : letterKeys) {
    sl::Text* caption = ButtonCaption::Of(key.Get());
    // Only one-byte captions change case; a key with a longer caption keeps it.
    if (caption == nullptr || caption->text.size() != 1) continue;
    const auto c = static_cast<unsigned char>(caption->text[0]);
    caption->text = std::string(1, static_cast<char>(upper_ ? std::toupper(c) : std::tolower(c)));
  }
}

void NameEntry::Type(const std::string& character) {
  MenuSound::Play(tapSound);
  std::string c = character;
  if (c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0])))
    c[0] = static_cast<char>(upper_ ? std::toupper(static_cast<unsigned char>(c[0]))
                                    : std::tolower(static_cast<unsigned char>(c[0])));
  // Room for the rule's longest name; what OK refuses is for the rule to say.
  if (text_.size() + c.size() > PlayerName::kMaxLength * 2) return;
  // Added whole or not at all, so the length limit, counted in bytes, cannot split a character. On
  // an empty buffer with shift on, the keys a and n give "An".
  text_ += c;
  // After the first letter the next ones are small, as a phone's keyboard does.
  if (upper_ && text_.size() == 1 && std::isalpha(static_cast<unsigned char>(text_[0]))) upper_ = false;
  Show();
}

// Skips the shift and length handling of Type; the name rule still applies at OK.
void NameEntry::SetText(const std::string& text) {
  text_ = text;
  Show();
}

void NameEntry::onBackspaceClick() {
  MenuSound::Play(tapSound);
  if (text_.empty()) return;
  // A whole UTF-8 character at a time.
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  // For "Zoé" the cut starts on the last byte, steps back over it to the first byte of é, and
  // leaves "Zo".
  text_.erase(cut);
  if (text_.empty()) upper_ = true;
  Show();
}

void NameEntry::onShiftClick() {
  MenuSound::Play(tapSound);
  upper_ = !upper_;
  Show();
}

void NameEntry::onOkClick() {
  MenuSound::Play(tapSound);
  const std::string why = PlayerName::Problem(text_);
  if (!why.empty()) {
    if (sl::Text* p = problem.Get()) p->text = why;
    return;
  }
  Boards::SetName(text_);
  Close();
}

void NameEntry::onCancelClick() {
  MenuSound::Play(tapSound);
  Close();
}

void NameEntry::onLeaveClick() {
  MenuSound::Play(tapSound);
  Boards::Leave();
  Close();
}

// RowCaption reads the stored name, so the name has to be set or forgotten before this runs.
void NameEntry::Close() {
  ButtonCaption::Set(opener.Get(), RowCaption(), {255, 255, 255, 255});
  gameObject().SetActive(false);
}

}  // namespace starlift
