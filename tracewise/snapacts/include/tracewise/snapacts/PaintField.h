// One art object's focus stroke opened for editing: its stroke effect's parameter
// dictionary and the stroke parameters (width profile, brush settings) held in it, written
// back to the art by apply().
#pragma once

#include <memory>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"

namespace qxshared {
class ParsedStyle;
}

namespace tracewise::snapacts {

class CPaintField {
 public:
  // Opens the art's focus stroke. A failing host call throws its code (ai::Error); what was
  // taken until then is released.
  explicit CPaintField(HostArtHandle art);
  virtual ~CPaintField();
  CPaintField(const CPaintField&) = delete;
  CPaintField& operator=(const CPaintField&) = delete;

  // Writes the parameters back to the art's focus stroke; throws the host's code. A stroke
  // without a stroke effect takes its "StrokeStyle" back; stroke parameters this host can
  // only keep in a stroke effect are refused there (hosterr::kNotHandled).
  void apply();

  // The focus stroke's weight, written with the parameters by apply(); throws the host's
  // code.
  void setStrokeWeight(double weight);

  // Null when the art's stroke has nothing to edit.
  HostDictionaryRef strokeParams = nullptr;
  HostDictionaryRef effectParams = nullptr;
  HostArtHandle art = nullptr;
  // The stroke effect the parameters came from (null for a stroke without one).
  HostParserLiveEffect fieldInfo = nullptr;

 private:
  std::unique_ptr<qxshared::ParsedStyle> style_;
  HostParserPaintField field_ = nullptr;
};

}  // namespace tracewise::snapacts
