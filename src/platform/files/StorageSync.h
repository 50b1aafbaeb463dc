#pragma once
// Where a saved file becomes durable. On the desktop a write is on disk when the file call
// returns (it syncs), so there is nothing left to do. In the browser the data folder is a
// copy in memory of the page's IndexedDB store: each change is copied to IndexedDB at once,
// the next frame waits until the copy is stored, and automation replies wait for it too.
// A copy that fails is logged once, kept in memory and copied again with the next change,
// as a failed disk write is.
namespace sl {

class StorageSync {
 public:
  /// A file in the data folder was written or removed.
  static void Changed();
  /// Every change so far is in durable storage (false while a copy is on its way or after
  /// one failed).
  static bool Settled();
  /// Progress was made (a finished run, a purchase): the browser is asked, once, to keep
  /// the site's storage rather than clear it after a while without a visit. Nothing on
  /// the desktop.
  static void KeepStorage();
};

}  // namespace sl
