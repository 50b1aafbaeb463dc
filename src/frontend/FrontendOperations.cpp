/*
 * Gathers the front end's operation registrations behind one call, with each component adding its
 * own operations under its own type.
 */
#include "frontend/FrontendOperations.h"

#include "frontend/BoardsLine.h"
#include "frontend/BoardsPanel.h"
#include "frontend/FirstRunHints.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuNavigator.h"
#include "frontend/NameEntry.h"
#include "frontend/OptionsMenu.h"
#include "frontend/PauseMenu.h"
#include "frontend/PausePanelSwitch.h"
#include "frontend/RestartMenu.h"
#include "frontend/Settings.h"
#include "frontend/Store.h"

namespace starlift {

// Defining RegisterOperations on a component does not run it, so a new component with operations
// needs its call added to this list.
void FrontendOperations::Register() {
  FirstRunHints::RegisterOperations();
  MainMenu::RegisterOperations();
  Store::RegisterOperations();
  Settings::RegisterOperations();
  PauseMenu::RegisterOperations();
  PausePanelSwitch::RegisterOperations();
  RestartMenu::RegisterOperations();
  MenuNavigator::RegisterOperations();
  OptionsMenu::RegisterOperations();
  NameEntry::RegisterOperations();
  BoardsLine::RegisterOperations();
  BoardsPanel::RegisterOperations();
}

}  // namespace starlift
