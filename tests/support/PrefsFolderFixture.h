#pragma once
// A data folder of its own per test, with the preference database open in it.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sl::test {

class PrefsFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    DataFolder::Set(folder.Path());
    PlayerPrefs::Open(folder.Join("prefs.sqlite3"));
  }
  void TearDown() override {
    PlayerPrefs::Close();
    DataFolder::Set("");
  }

  TempFolder folder;
};

}  // namespace sl::test
