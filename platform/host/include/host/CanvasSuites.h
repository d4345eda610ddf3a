// Drawing on the canvas and the art's appearance: annotators and their drawers, art
// styles, and the host's web-address service.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/HostMessages.h"
#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

// ---- "AI Annotator Suite" 6
struct HostAnnotatorSuite {
  static constexpr const char* kName = host::suite::kAnnotator;
  static constexpr int32_t kVersion = 6;
  HostErr (*AddAnnotator)(HostPluginRef self, const char* name,
                          HostAnnotatorHandle* annotator);  // 0
  HostErr (*GetAnnotatorName)(HostAnnotatorHandle annotator, const char** name);  // 1
  HostErr (*GetAnnotatorActive)(HostAnnotatorHandle annotator, HostBool* active);  // 2
  HostErr (*SetAnnotatorActive)(HostAnnotatorHandle annotator, HostBool active);  // 3
  HostErr (*GetAnnotatorPlugin)(HostAnnotatorHandle annotator, HostPluginRef* plugin);  // 4
  HostErr (*CountAnnotators)(int32_t* count);  // 5
  HostErr (*GetNthAnnotator)(int32_t n, HostAnnotatorHandle* annotator);  // 6
  // Invalidates a view rectangle (null view: the current one) so annotators redraw it.
  HostErr (*InvalAnnotationRect)(HostDocumentView view, const HostViewRect* rect);  // 7
  HostErr (*InvalAnnotationRects)(HostDocumentView view, const HostViewRect* rects,
                                  int32_t count);  // 8
  HostErr (*GetAnnotatorOptions)(HostAnnotatorHandle annotator, int32_t* options);  // 9
  HostErr (*RemoveAnnotator)(HostAnnotatorHandle annotator);  // 10
  // Sets the annotator's drawing option (a kind of annotation the host treats apart).
  HostErr (*SetAnnotatorOptions)(HostAnnotatorHandle annotator, int32_t options);  // 11
};
static_assert(sizeof(HostAnnotatorSuite) == 12 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorSuite, SetAnnotatorOptions) == 11 * sizeof(HostProc));

// "AI Annotation"/"AI Draw" and "AI Invalidate": the annotator, its view and the drawer that
// paints into the view, and the rectangles invalidated since the last draw, in view
// coordinates (a draw without rectangles is never sent).
inline constexpr const char* kHostAnnotationCaller = "AI Annotation";
inline constexpr const char* kHostAnnotationDraw = "AI Draw";
inline constexpr const char* kHostAnnotationInvalidate = "AI Invalidate";
struct HostAnnotatorMessage {
  HostMessageData d;
  HostAnnotatorHandle annotator;
  HostDocumentView view;
  HostAnnotatorDrawer drawer;
  int32_t invalidationRectCount;
  const HostRealRect* invalidationRects;
};

// ---- "AI Annotator Drawer Suite" 7 and 8: one table; version 8 adds position 38 and on.
// Colours of the drawer: 16-bit components, 65535 full.
struct HostRGBColor {
  uint16_t red, green, blue;
};
struct HostAnnotatorDrawerSuiteBase {
  HostErr (*SetColor)(HostAnnotatorDrawer drawer, const HostRGBColor* color);  // 0
  HostErr (*GetColor)(HostAnnotatorDrawer drawer, HostRGBColor* color);  // 1
  HostErr (*SetLineWidth)(HostAnnotatorDrawer drawer, double width);  // 2
  HostErr (*GetLineWidth)(HostAnnotatorDrawer drawer, double* width);  // 3
  HostErr (*SetLineDashed)(HostAnnotatorDrawer drawer, HostBool dashed);  // 4
  HostErr (*GetLineDashed)(HostAnnotatorDrawer drawer, HostBool* dashed);  // 5
  HostErr (*SetOpacity)(HostAnnotatorDrawer drawer, double opacity);  // 6
  HostErr (*GetOpacity)(HostAnnotatorDrawer drawer, double* opacity);  // 7
  HostErr (*DrawLine)(HostAnnotatorDrawer drawer, const HostViewPoint* start,
                      const HostViewPoint* end);  // 8
  HostErr (*DrawRect)(HostAnnotatorDrawer drawer, const HostViewRect* rect, HostBool fill);  // 9
  HostErr (*DrawEllipse)(HostAnnotatorDrawer drawer, const HostViewRect* rect,
                         HostBool fill);  // 10
  HostErr (*DrawPolygon)(HostAnnotatorDrawer drawer, const HostViewPoint* points, int32_t count,
                         HostBool fill);  // 11
  HostErr (*DrawBezier)(HostAnnotatorDrawer drawer, const HostViewPoint* p0,
                        const HostViewPoint* p1, const HostViewPoint* p2,
                        const HostViewPoint* p3);  // 12
  HostErr (*DrawPolyBezier)(HostAnnotatorDrawer drawer, const HostViewPoint* points, int32_t count,
                            HostBool fill);  // 13
  HostErr (*DrawText)(HostAnnotatorDrawer drawer, HostUnicodeString text,
                      const HostViewPoint* origin);  // 14
  HostErr (*GetTextBounds)(HostAnnotatorDrawer drawer, HostUnicodeString text,
                           const HostViewPoint* origin, HostViewRect* bounds);  // 15
  HostErr (*SetFontSize)(HostAnnotatorDrawer drawer, double size);  // 16
  HostErr (*GetFontSize)(HostAnnotatorDrawer drawer, double* size);  // 17
  HostErr (*SetFontPreset)(HostAnnotatorDrawer drawer, int32_t preset);  // 18
  // A PNG file held in memory (`size` bytes), decoded by the host, drawn with its top-left
  // pixel at `topLeft`, one image pixel a view pixel. kBadParameter for bytes that are not
  // a PNG the host reads (at most 16384 pixels a side).
  HostErr (*DrawPNGImage)(HostAnnotatorDrawer drawer, const uint8_t* png, uint32_t size,
                          const HostViewPoint* topLeft);  // 19
  HostErr (*SetFontByName)(HostAnnotatorDrawer drawer, HostUnicodeString name);  // 20
  HostErr (*DefineClipStart)(HostAnnotatorDrawer drawer);  // 21
  HostErr (*DefineClipEnd)(HostAnnotatorDrawer drawer);  // 22
  HostErr (*ClearClip)(HostAnnotatorDrawer drawer);  // 23
  HostErr (*DrawTextAligned)(HostAnnotatorDrawer drawer, HostUnicodeString text, int32_t horizontal,
                             int32_t vertical,
                             const HostViewRect* rect);  // 24
  HostErr (*SetHighlightMode)(HostAnnotatorDrawer drawer, HostBool on);  // 25
  // The PNG of position 19 made for a display of twice the density: two image pixels a
  // view pixel, so it covers half its pixel size from `topLeft`.
  HostErr (*DrawHighResolutionPNGImage)(HostAnnotatorDrawer drawer, const uint8_t* png,
                                        uint32_t size, const HostViewPoint* topLeft);  // 26
  // Anti-aliased edges for what is drawn next (on when a draw pass starts).
  HostErr (*SetAntiAliasing)(HostAnnotatorDrawer drawer, HostBool on);  // 27
  HostErr (*GetAntiAliasing)(HostAnnotatorDrawer drawer, HostBool* on);  // 28
  // Rectangles and ellipses drawn next are turned by `degrees` (counter-clockwise on the
  // screen, as a view's rotation) about their centres, on top of the rotated-view pair.
  HostErr (*SetRotation)(HostAnnotatorDrawer drawer, double degrees);  // 29
  // Back to unturned drawing: the angle of position 29 is 0 and every open rotated-view
  // pair (positions 38, 39) is ended.
  HostErr (*ResetRotation)(HostAnnotatorDrawer drawer);  // 30
  // The dash pattern of dashed lines: `count` lengths in view pixels, alternately drawn and
  // left out (a count of 0 is the drawer's own 4 drawn, 4 left out); at most 6, each finite
  // and above 0, else kBadParameter and the pattern stays. Position 4 still turns dashing on
  // and off.
  HostErr (*SetLineDashPattern)(HostAnnotatorDrawer drawer, const double* lengths,
                                int32_t count);  // 31
  HostProc reserved32[3];  // 32-34
  // Drawing mode switches by selector (products turn selector 1 on around translucent
  // marks and off after them). The headless drawer keeps the values and reads them back;
  // the opacity applies in every mode.
  HostErr (*SetMode)(HostAnnotatorDrawer drawer, int32_t selector, int32_t value);  // 35
  HostErr (*GetMode)(HostAnnotatorDrawer drawer, int32_t selector, int32_t* value);  // 36
  HostProc reserved37;  // 37
  // Version 8: between the two, rectangles and ellipses are turned with the view's
  // rotation about their centres (they stay aligned with the artwork of a rotated view).
  HostErr (*BeginRotatedViewDrawing)(HostAnnotatorDrawer drawer);  // 38
  HostErr (*EndRotatedViewDrawing)(HostAnnotatorDrawer drawer);  // 39
};
static_assert(sizeof(HostAnnotatorDrawerSuiteBase) == 40 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, SetFontPreset) == 18 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, SetFontByName) == 20 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, DrawPNGImage) == 19 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, DrawHighResolutionPNGImage) ==
              26 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, ResetRotation) == 30 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, SetMode) == 35 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, BeginRotatedViewDrawing) ==
              38 * sizeof(HostProc));
static_assert(offsetof(HostAnnotatorDrawerSuiteBase, EndRotatedViewDrawing) ==
              39 * sizeof(HostProc));
struct HostAnnotatorDrawerSuite : HostAnnotatorDrawerSuiteBase {
  static constexpr const char* kName = host::suite::kAnnotatorDrawer;
  static constexpr int32_t kVersion = 7;
};
struct HostAnnotatorDrawerSuite8 : HostAnnotatorDrawerSuiteBase {
  static constexpr const char* kName = host::suite::kAnnotatorDrawer;
  static constexpr int32_t kVersion = 8;
};

// ---- "AI Art Style Suite" 8
struct HostArtStyleSuite {
  static constexpr const char* kName = host::suite::kArtStyle;
  static constexpr int32_t kVersion = 8;
  HostErr (*GetArtStyle)(HostArtHandle art, HostArtStyleHandle* style);  // 0
  HostErr (*SetArtStyle)(HostArtHandle art, HostArtStyleHandle style);  // 1
  // The style of the selected art (else the style new art gets); `mixed` (may be null) is
  // set when the selected art does not share one style: such a style is not to be written.
  HostErr (*GetCurrentArtStyle)(HostArtStyleHandle* style, HostBool* mixed);  // 2
  HostErr (*GetNamedArtStyle)(HostUnicodeString name, HostArtStyleHandle* style);  // 3
  HostErr (*CountNamedArtStyles)(int32_t* count);  // 4
  HostErr (*GetNthNamedArtStyle)(int32_t n, HostArtStyleHandle* style);  // 5
  HostErr (*CreateNewNamedArtStyle)(HostUnicodeString name, HostArtStyleHandle style,
                                    HostArtStyleHandle* named);  // 6
  HostErr (*RemoveNamedArtStyle)(HostArtStyleHandle style);  // 7
  HostErr (*GetArtStyleName)(HostArtStyleHandle style, HostUnicodeString name,
                             HostBool* isDefault);  // 8
  HostErr (*SetArtStyleName)(HostArtStyleHandle style, HostUnicodeString name);  // 9
  HostErr (*RedefineNamedArtStyle)(HostArtStyleHandle named, HostArtStyleHandle style,
                                   HostBool redraw);  // 10
  HostErr (*SortNamedStyles)();  // 11
  // `paintData` (may be null): see HostArtStylePaintData.
  HostErr (*GetPaintAttributes)(HostArtStyleHandle style, HostPathStyle* pathStyle,
                                HostPathStyleMap* map,
                                HostArtStylePaintData* paintData);  // 12
  HostErr (*GetArtStyleByPaintAttributes)(const HostPathStyle* pathStyle,
                                          const HostPathStyleMap* map,
                                          HostArtStyleHandle* style);  // 13
  HostErr (*GetArtStyleHandle)(HostArtHandle art, HostArtStyleHandle* style);  // 14
  HostErr (*HasFillStyle)(HostArtStyleHandle style, HostBool* has);  // 15
  HostErr (*HasStrokeStyle)(HostArtStyleHandle style, HostBool* has);  // 16
  HostErr (*GetArtStyleKey)(HostArtStyleHandle style, HostUnicodeString key);  // 17
  HostErr (*GetArtStyleByKey)(HostUnicodeString key, HostArtStyleHandle* style);  // 18
  HostErr (*ArtStyleHasAttributes)(HostArtStyleHandle style, HostBool* has);  // 19
  HostErr (*GetStyleTarget)(HostArtHandle art, HostArtHandle* target);  // 20
  HostErr (*GetDefaultArtStyle)(HostArtStyleHandle* style);  // 21
  HostErr (*ApplyDefaultArtStyle)(HostArtHandle art);  // 22
  HostErr (*ArtStyleHasEffects)(HostArtStyleHandle style, HostBool* has);  // 23
  // The style test: false when an effect of the style has no running module.
  HostErr (*IsArtStyleFullyAvailable)(HostArtStyleHandle style, HostBool* available);  // 24
  // Gives the selected art the style, which becomes the current style.
  HostErr (*SetCurrentArtStyle)(HostArtStyleHandle style);  // 25
  // Replaces the art by plain art showing its appearance and gives that art back; art
  // whose style has no effects is its own appearance and is given back unchanged.
  HostErr (*ExpandAppearance)(HostArtHandle art, HostArtHandle* expanded);  // 26
  // The art as its appearance draws it: the host's art holding the rendered appearance
  // (outside the tree, not to be changed) when the style has effects, else the art itself.
  HostErr (*GetStyledArt)(HostArtHandle art, HostArtHandle* styled);  // 27
  HostProc reserved28[8];  // 28-35
  // Whether the style is the document's default style.
  HostBool (*IsDefaultArtStyle)(HostArtStyleHandle style);  // 36
  HostProc reserved37[3];  // 37-39
};
static_assert(sizeof(HostArtStyleSuite) == 40 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleSuite, ExpandAppearance) == 26 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleSuite, IsDefaultArtStyle) == 36 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleSuite, GetStyledArt) == 27 * sizeof(HostProc));

// ---- "AI URL Suite" 3
// OpenURL: only http and https addresses; while web access is not allowed the host
// answers this.
inline constexpr HostErr kHostWebAccessDenied = hostCode("WEB!");
struct HostURLSuite {
  static constexpr const char* kName = host::suite::kURL;
  static constexpr int32_t kVersion = 3;
  // Whether the host lets plug-ins open web addresses now (asked before OpenURL).
  HostBool (*IsWebAccessAllowed)();  // 0
  HostErr (*OpenURL)(const char* url);  // 1
  HostErr (*OpenURLInBrowser)(const char* url);  // 2
};
static_assert(sizeof(HostURLSuite) == 3 * sizeof(HostProc));
static_assert(offsetof(HostURLSuite, IsWebAccessAllowed) == 0);
