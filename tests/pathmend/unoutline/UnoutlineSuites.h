// The host suites Unoutline Text works through, acquired by the unoutline tests' fixtures.
#pragma once

#include "AppDataFixture.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

class UnoutlineSuitesTest : public qxtest::AppDataTest {
 protected:
  // The art, path, font, text-frame, user and text-engine suites, into the module's
  // pointers.
  void acquireUnoutlineSuites() {
    acquire(sAIFont);
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIArtSet);
    acquire(sAIRealMath);
    acquire(sAIUndo);
    acquire(sAITransformArt);
    acquire(qxartkit::sAITextFrame);
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
#define QX_ACQUIRE_ENGINE(Suite) \
  gTextEngineSuite<Suite> = acquireNamed(Suite::kName, Suite::kVersion);
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
  }
};

}  // namespace pathmend
