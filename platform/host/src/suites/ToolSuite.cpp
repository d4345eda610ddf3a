// "AI Tool Suite" 19 over the application's tools (app/Tools.cpp).
#include "SuiteTable.h"
#include "app/AppState.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"

namespace qxhost::app {
namespace {

// Lets plugins add tools and then read, change or select them through a table of plain functions,
// while the tool records themselves live in tools(). Functions that read or change a record first
// look its handle up there, and a null result becomes kBadParameter before a field is touched. The
// functions are gathered into kToolSuite, which installToolSuite registers with the host and
// toolSuite() returns to host code, so both kinds of caller pass through the same checks.
HostErr addTool(HostPluginRef self, const char* name, const HostAddToolData* data, int32_t options,
                HostToolHandle* out) {
  if (!out || !name || !*name || !data || !knownPlugin(self)) return hosterr::kBadParameter;
  return tools().add(self, name, *data, options, out);
}

HostErr getToolName(HostToolHandle tool, const char** name) {
  HostToolRec* t = tools().tool(tool);
  // The name handed out points into the record's own string: the caller must not free it, and must
  // copy it to keep it longer than the record.
  if (!t || !name) return hosterr::kBadParameter;
  *name = t->name.c_str();
  return hosterr::kNoError;
}

HostErr getToolOptions(HostToolHandle tool, int32_t* options) {
  HostToolRec* t = tools().tool(tool);
  if (!t || !options) return hosterr::kBadParameter;
  *options = t->options;
  return hosterr::kNoError;
}

HostErr setToolOptions(HostToolHandle tool, int32_t options) {
  HostToolRec* t = tools().tool(tool);
  if (!t) return hosterr::kBadParameter;
  // Replaces the whole option word, so changing one bit takes a read first: with options 1, adding
  // bit 4 means passing 5, since passing 4 would drop bit 1.
  t->options = options;
  return hosterr::kNoError;
}

HostErr getToolPlugin(HostToolHandle tool, HostPluginRef* plugin) {
  HostToolRec* t = tools().tool(tool);
  if (!t || !plugin) return hosterr::kBadParameter;
  *plugin = t->owner;
  return hosterr::kNoError;
}

HostErr getSelectedTool(HostToolHandle* tool) {
  if (!tool) return hosterr::kBadParameter;
  *tool = tools().selected();
  return hosterr::kNoError;
}

HostErr setSelectedTool(HostToolHandle tool) { return tools().select(tool); }

HostErr countTools(int32_t* n) { return countOf(tools().tools(), n); }
// Indexes the same list countTools counts, so a count goes stale once the list changes. A position
// here need not equal the number getToolHandleFromNumber takes.
HostErr getNthTool(int32_t n, HostToolHandle* tool) { return nthOf(tools().tools(), n, tool); }

HostErr getToolTitle(HostToolHandle tool, const char** title) {
  HostToolRec* t = tools().tool(tool);
  if (!t || !title) return hosterr::kBadParameter;
  *title = t->title.c_str();
  return hosterr::kNoError;
}

HostErr setToolTitle(HostToolHandle tool, const char* title) {
  HostToolRec* t = tools().tool(tool);
  if (!t || !title) return hosterr::kBadParameter;
  // Assigning may reallocate the string, so a pointer from an earlier getToolTitle must not be
  // used after this.
  t->title = title;
  return hosterr::kNoError;
}

HostErr getToolNumberFromHandle(HostToolHandle tool, int32_t* number) {
  const int32_t n = tools().number(tool);
  // A negative number means the handle has none. The output is left untouched on failure, which
  // lets a caller preset a fallback value, as currentToolNumber does with -1.
  if (!number || n < 0) return hosterr::kBadParameter;
  *number = n;
  return hosterr::kNoError;
}

HostErr getToolHandleFromNumber(int32_t number, HostToolHandle* tool) {
  return tools().fromNumber(number, tool);
}

HostErr setToolInfoVars(HostToolHandle tool, const int32_t* vars) {
  HostToolRec* t = tools().tool(tool);
  if (!t || !vars) return hosterr::kBadParameter;
  return tools().setInfoVars(*t, vars);
}

// Takes no tool handle: the values are given per variable, not per tool. Neither array carries a
// length, so null is all that can be checked here.
HostErr setToolInfoVarValues(const int32_t* vars, const void* const* values) {
  if (!vars || !values) return hosterr::kBadParameter;
  return tools().setInfoValues(vars, values);
}

HostErr getToolHandleFromName(const char* name, HostToolHandle* tool) {
  if (!name || !tool) return hosterr::kBadParameter;
  *tool = tools().named(name);
  // On an unknown name the output has already been set to null, so it never keeps an old handle.
  return *tool ? hosterr::kNoError : hosterr::kNotFound;
}

HostErr setSelectedToolByName(const char* name) {
  // A null name counts as not found here, whereas getToolHandleFromName answers it with
  // kBadParameter.
  HostToolRec* t = name ? tools().named(name) : nullptr;
  return t ? tools().select(t) : hosterr::kNotFound;
}

using S = HostToolSuite;
const HostToolSuite kToolSuite = detail::SuiteBuilder<S>()
                                     .set<&S::AddTool>(addTool)
                                     .set<&S::GetToolName>(getToolName)
                                     .set<&S::GetToolOptions>(getToolOptions)
                                     .set<&S::SetToolOptions>(setToolOptions)
                                     .set<&S::GetToolPlugin>(getToolPlugin)
                                     .set<&S::GetSelectedTool>(getSelectedTool)
                                     .set<&S::SetSelectedTool>(setSelectedTool)
                                     .set<&S::CountTools>(countTools)
                                     .set<&S::GetNthTool>(getNthTool)
                                     .set<&S::GetToolTitle>(getToolTitle)
                                     .set<&S::SetToolTitle>(setToolTitle)
                                     .set<&S::GetToolNumberFromHandle>(getToolNumberFromHandle)
                                     .set<&S::GetToolHandleFromNumber>(getToolHandleFromNumber)
                                     .set<&S::SetToolInfoVars>(setToolInfoVars)
                                     .set<&S::SetToolInfoVarValues>(setToolInfoVarValues)
                                     .set<&S::GetToolHandleFromName>(getToolHandleFromName)
                                     .set<&S::SetSelectedToolByName>(setSelectedToolByName)
                                     .build(kHostToolSuite, kHostToolSuiteVersion);

}  // namespace

void installToolSuite(Host& host) {
  detail::addTable(host, kHostToolSuite, kHostToolSuiteVersion, &kToolSuite);
}

const HostToolSuite& toolSuite() { return kToolSuite; }

}  // namespace qxhost::app
