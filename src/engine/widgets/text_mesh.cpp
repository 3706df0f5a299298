/*
 * Turns a string into a mesh of glyph quads and hands it, with the glyph atlas, to the object's
 * MeshRenderer. The setters store their value and go through Build, which does nothing until Awake
 * has made the mesh, so a text may be set up in full before it wakes. LateUpdate compares the
 * layouter and its generation with those noted by the last Build and builds again when either
 * differs.
 */
#include "engine/widgets/text_mesh.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_library.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {
namespace {

// The atlas's samples reach 0.5 on the outline, in coverage and distance fields alike. How fast they
// change on screen gives the edge's width, so that a sign seen large stays as crisp as one seen small; far
// off, the edge widens to the plain sample.
constexpr std::string_view kWorldTextFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_mainTexture;
uniform float u_Weight;
out vec4 o_color;
void main() {
  float field = texture(u_mainTexture, v_uv).r;
  float soft = clamp(fwidth(field) * 0.75, 0.02, 0.5);
  float edge = 0.5 - u_Weight * 0.5;
  vec4 color = v_color * u_color;
  color.a *= smoothstep(edge - soft, edge + soft, field);
  if (color.a < 0.01) discard;
  o_color = color;
}
)";

const std::shared_ptr<const Shader>& WorldTextShader() {
  static const std::shared_ptr<const Shader> shader = [] {
    Shader made{.name = std::string(TextMesh::kShader),
                .fragment = std::string(kWorldTextFragment),
                .blend = Blend::Alpha,
                .depthTest = true,
                .depthWrite = false,
                .cull = Cull::Back};
    // Weight 0 leaves the glyph edge at 0.5; a weight of 0.2 would move it to 0.4 and fatten the
    // glyphs.
    made.defaults.SetColor(property::kColor, kWhite).SetFloat(TextMesh::kWeight, 0);
    Shader::Register(made);
    return Shader::Find(TextMesh::kShader);
  }();
  return shader;
}

}  // namespace

// mesh_ is a shared pointer: copied along, it would have two texts write into one mesh. It stays
// null here, so Build does nothing on the copy before Awake.
TextMesh::TextMesh(const TextMesh& other)
    : Component(other),
      text_(other.text_),
      characterSize_(other.characterSize_),
      box_(other.box_),
      minSize_(other.minSize_),
      request_(other.request_),
      overflow_(other.overflow_) {}

std::shared_ptr<Material> TextMesh::NewMaterial(std::string name) {
  auto material = MakeMaterial(WorldTextShader(), std::move(name));
  material->shading = Shading::Unlit;
  material->receivesShadows = false;
  return material;
}

const std::shared_ptr<const Material>& TextMesh::DefaultMaterial() {
  static const std::shared_ptr<const Material> material = NewMaterial();
  return material;
}

const Mesh& TextMesh::mesh() const {
  static const Mesh kEmpty;
  return mesh_ ? *mesh_ : kEmpty;
}

void TextMesh::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Build();
}
void TextMesh::SetCharacterSize(float size) {
  characterSize_ = size;
  Build();
}
void TextMesh::SetBox(Vec2 box) {
  box_ = box;
  Build();
}
void TextMesh::SetAlignment(Alignment alignment) {
  request_.alignment = alignment;
  Build();
}
void TextMesh::SetBestFit(bool fit, float minSize) {
  request_.bestFit = fit;
  minSize_ = minSize;
  Build();
}
void TextMesh::SetColor(Color color) {
  request_.color = color;
  Build();
}
void TextMesh::SetFont(FontFace font) {
  if (font == request_.font) return;
  request_.font = std::move(font);
  Build();
}

void TextMesh::Awake() {
  MeshRenderer* renderer = object().Get<MeshRenderer>();
  if (!renderer) {
    renderer = &object().Add<MeshRenderer>();
    renderer->castShadows = false;
  }
  if (!renderer->material && renderer->materials.empty()) renderer->material = DefaultMaterial();
  mesh_ = std::make_shared<Mesh>();
  Build();
}

void TextMesh::LateUpdate() {
  const TextLayouter& current = engine().Service<UiEvents>().textLayouter();
  // The address is compared too, since a newly set layouter may report the same generation as the
  // old one.
  if (&current != layouter_ || current.generation() != generation_) Build();
}

void TextMesh::Build() {
  // Before it wakes, the mesh is not its own yet: it is laid out then.
  if (!mesh_) return;
  TextLayouter& layouter = engine().Service<UiEvents>().textLayouter();
  layouter_ = &layouter;
  // Noted before laying out: should Layout itself move the generation on, the next LateUpdate sees
  // the difference and builds again.
  generation_ = layouter.generation();
  mesh_->vertices.clear();
  mesh_->indices.clear();
  std::shared_ptr<const Texture> atlas;
  overflow_ = false;
  if (characterSize_ > 0 && !text_.empty()) {
    // With a character size of 2 the scale is 2/64 = 0.03125, so a box 8 units wide is laid out
    // 256 wide, and a glyph 32 wide comes back as 1 world unit. A box side of 0 stays 0 and so
    // unbounded.
    const float scale = characterSize_ / kLayoutSize;
    TextRequest request = request_;
    request.box = box_ / scale;
    request.minSize = minSize_ / scale;
    const TextResult laid = layouter.Layout(text_, request);
    overflow_ = laid.overflow;
    // An unbounded side takes the laid text's own size, so that the pivot has an extent to take
    // its fraction of.
    const Vec2 frame{box_.x > 0 ? request.box.x : laid.size.x, box_.y > 0 ? request.box.y : laid.size.y};
    const Vec2 pivot = AlignmentFraction(request_.alignment) * frame;
    const Vec3 facing{0, 0, -1};
    for (const PlacedGlyph& glyph : laid.glyphs) {
      if (glyph.material == UiMaterial::Texture) continue;
      // One texture override serves the whole mesh, so the glyphs drawn here must share one atlas.
      atlas = glyph.texture;
      const Vec2 low = (glyph.rect.min() - pivot) * scale;
      const Vec2 high = (glyph.rect.max() - pivot) * scale;
      // The glyph's uv has its first row at the quad's top, as the draw list takes it.
      const float left = glyph.uv.x, right = glyph.uv.x + glyph.uv.width;
      const float top = glyph.uv.y, bottom = glyph.uv.y + glyph.uv.height;
      const glm::u8vec4 color = PackColor(glyph.color);
      // Counted before the four corners go in: the second glyph has base 4 and the indices 4, 7,
      // 6, 4, 6, 5.
      const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
      mesh_->vertices.push_back({{low.x, low.y, 0}, facing, color, {left, bottom}});
      mesh_->vertices.push_back({{high.x, low.y, 0}, facing, color, {right, bottom}});
      mesh_->vertices.push_back({{high.x, high.y, 0}, facing, color, {right, top}});
      mesh_->vertices.push_back({{low.x, high.y, 0}, facing, color, {left, top}});
      // Clockwise as seen from -z.
      for (std::uint32_t i : {0u, 3u, 2u, 0u, 2u, 1u}) mesh_->indices.push_back(base + i);
    }
  }
  mesh_->MarkChanged();
  if (MeshRenderer* renderer = object().Get<MeshRenderer>()) {
    renderer->mesh = mesh_;
    // No quads means no atlas; the override then goes, so that no texture of an earlier text stays
    // set on the renderer.
    if (atlas) {
      renderer->overrides.SetTexture(property::kMainTexture, atlas);
    } else {
      renderer->overrides.Remove(property::kMainTexture);
    }
  }
}

}  // namespace tarnbury
