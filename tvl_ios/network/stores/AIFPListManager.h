// Named property-list files in the Library directory ("<name>.plist"), with the application
// bundle's resource of the same name as the read fallback. Values are written as XML property
// lists, atomically: a write that fails leaves the file as it was. A property list has no form
// for null, so nulls inside a value are left out when it is written.
//
// Names are plain file names without the ".plist" suffix; a name that is empty or holds a path
// separator or ".." is refused (nothing is read or written). Thread-safe as the file system is;
// an instance's own fields are not synchronised.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"

class AIFPListManager {
 public:
  AIFPListManager();
  // Keeps both and reads the bundle's resource (isBundle) or the Library file into listData().
  AIFPListManager(std::string fileName, bool isBundle);
  ~AIFPListManager();

  AIFPListManager(const AIFPListManager&) = delete;
  AIFPListManager& operator=(const AIFPListManager&) = delete;

  // Keeps the name, creates an empty Library file when there is none and reads it.
  static std::unique_ptr<AIFPListManager> initWithFileNameAutoCreate(const std::string& fileName);

  const std::string& fileName() const { return fileName_; }
  bool isBundle() const { return isBundle_; }
  // Null when nothing was read.
  const base::Value& listData() const { return *listData_; }
  void setListData(const base::Value& listData);
  // Writes listData() to the Library file of fileName(); false when it cannot.
  bool save();

  // Replaces the Library file with `value`, which must be an array or a dictionary.
  bool saveData(const base::Value& value, const std::string& fileName);
  // The Library file or, when there is none, the bundle's resource; null when neither exists
  // or cannot be read.
  base::Value loadDataWithFileName(const std::string& fileName);
  // True when the Library file is gone afterwards.
  bool deletePlistFile(const std::string& fileName);
  bool isExistWithFileNameInLibrary(const std::string& fileName);
  bool isExistWithFileNameInBundle(const std::string& fileName);
  // The Library file as UTF-8 text, replaced / read whole ("" when unreadable).
  bool saveString(const std::string& text, const std::string& fileName);
  std::string loadStringWithFileName(const std::string& fileName);

  // The Library path of `fileName`; "" for a refused name.
  static std::string libraryPath(const std::string& fileName);

 private:
  std::string fileName_;
  bool isBundle_ = false;
  std::unique_ptr<base::Value> listData_;
};
