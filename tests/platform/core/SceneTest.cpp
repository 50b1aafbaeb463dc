// Templates, find order and hierarchy queries.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

// Has a plain value, two references that tests aim inside a template and one aimed outside it.
// Reflect leaves out awakeScale, so on a copy that value shows what its own Awake saw.
class Part : public Component {
  SL_COMPONENT(Part)
 public:
  float tmpScale = 1.0f;
  Ref<GameObject> target;
  Ref<Part> sibling;
  Ref<GameObject> outside;
  int awakeScale = 0;
  void Awake() override { awakeScale = static_cast<int>(tmpScale); }
  void Reflect(FieldVisitor& v) override {
    SL_FIELD(tmpScale);
    SL_FIELD(target);
    SL_FIELD(sibling);
    SL_FIELD(outside);
  }
};

using SceneTest = test::EngineFixture;

TEST_F(SceneTest, InstantiateCopiesFieldsAndRepointsInnerReferences) {
  GameObject& outsider = scene().CreateObject("outsider");
  GameObject& root = Resources::CreateTemplate("Prefabs/thing", "thing");
  GameObject& flame = root.CreateChild("model").CreateChild("flame");
  Part& rootPart = root.AddComponent<Part>();
  Part& flamePart = flame.AddComponent<Part>();
  // Both of these point inside the template, so the copy's must lead to its own flame and its own
  // part, while `outside` must keep naming the scene object.
  rootPart.target = Ref<GameObject>(&flame);
  rootPart.sibling = Ref<Part>(&flamePart);
  rootPart.outside = Ref<GameObject>(&outsider);
  // Differs from the default of 1, so a copy built without the field values would show. Were Awake
  // to run before the values are copied in, awakeScale would be 1 and not 7.
  rootPart.tmpScale = 7.0f;  // written on the template before instancing

  GameObject& copy = Instantiate(*Resources::Load("Prefabs/thing"), Vector3(1, 2, 3), kIdentity);
  Part* copyPart = copy.GetComponent<Part>();
  ASSERT_NE(copyPart, nullptr);
  EXPECT_EQ(copyPart->tmpScale, 7.0f);
  EXPECT_EQ(copyPart->awakeScale, 7) << "Awake sees the copied value";
  GameObject* copyFlame = copy.Find("model/flame");
  ASSERT_NE(copyFlame, nullptr);
  EXPECT_EQ(copyPart->target.Get(), copyFlame);
  EXPECT_EQ(copyPart->sibling.Get(), copyFlame->GetComponent<Part>());
  EXPECT_EQ(copyPart->outside.Get(), &outsider) << "references outside stay";
  EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(rootPart.target.Get(), &flame) << "the template is untouched";
}

TEST_F(SceneTest, FindWithTagReturnsFirstActiveInCreationOrder) {
  GameObject& a = scene().CreateObject("a");
  GameObject& b = scene().CreateObject("b");
  GameObject& c = scene().CreateObject("c");
  a.tag = b.tag = c.tag = "Rocket";
  // Inactive objects are passed over, so b is the first match although a was created earlier.
  a.SetActive(false);
  EXPECT_EQ(scene().FindWithTag("Rocket"), &b);
  Destroy(b);
  // Destroy takes effect at the end of a frame, so one has to pass before c becomes the first
  // match.
  Frames(1);
  EXPECT_EQ(scene().FindWithTag("Rocket"), &c);
  EXPECT_EQ(scene().FindWithTag("None"), nullptr);

  // Tagged later or retagged, an object keeps its place in creation order.
  GameObject& d = scene().CreateObject("d");
  d.tag = "Rocket";
  a.SetActive(true);
  // Being active again puts a back in front of c and d, because the order is that of creation and
  // not of tagging or activation.
  EXPECT_EQ(scene().FindWithTag("Rocket"), &a);
  a.tag = "Spare";
  EXPECT_EQ(scene().FindGameObjectsWithTag("Rocket"), (std::vector<GameObject*>{&c, &d}));
  // With its tag cleared c leaves the Rocket list, and d moves to Spare, where it comes after a,
  // the older object.
  c.tag.clear();
  d.tag = "Spare";
  EXPECT_EQ(scene().FindWithTag("Rocket"), nullptr);
  EXPECT_EQ(scene().FindGameObjectsWithTag("Spare"), (std::vector<GameObject*>{&a, &d}));

  // A copy of a tagged template is found; destroyed, it goes at the end of the frame.
  GameObject& marked = Resources::CreateTemplate("Prefabs/marked", "marked");
  marked.CreateChild("inner").tag = "Inner";
  GameObject& copy = Instantiate(*Resources::Load("Prefabs/marked"), Vector3(0.0f), kIdentity);
  // The template's own inner child has the same tag, yet the scene must give the copy's child.
  EXPECT_EQ(scene().FindWithTag("Inner"), copy.Find("inner"));
  Destroy(copy);
  Frames(1);
  EXPECT_EQ(scene().FindWithTag("Inner"), nullptr);
}

class SpecialPart : public Part {
  SL_COMPONENT(SpecialPart)
};

TEST_F(SceneTest, ComponentsOfAClassAreListedInCreationOrderUntilRemoved) {
  GameObject& a = scene().CreateObject("a");
  Part& first = a.AddComponent<Part>();
  GameObject& b = scene().CreateObject("b");
  SpecialPart& special = b.AddComponent<SpecialPart>();
  Part& second = b.AddComponent<Part>();
  b.SetActive(false);  // listed all the same
  GameObject& copy = Instantiate(a, Vector3(0.0f), kIdentity);
  Part* third = copy.GetComponent<Part>();
  // The special part is missing on purpose: although SpecialPart derives from Part, a list holds
  // just the components of exactly the class asked for.
  const std::vector<Component*> parts{&first, &second, third};
  EXPECT_EQ(scene().OfType<Part>(), parts);
  EXPECT_EQ(scene().OfType<SpecialPart>(), std::vector<Component*>{&special}) << "a subclass has its own";

  // Takes both of b's components with it, so one entry leaves the Part list and the SpecialPart
  // list becomes empty.
  Destroy(b);
  Frames(1);
  EXPECT_EQ(scene().OfType<Part>(), (std::vector<Component*>{&first, third}));
  EXPECT_TRUE(scene().OfType<SpecialPart>().empty());
  EXPECT_TRUE(Resources::CreateTemplate("Prefabs/part", "part").AddComponent<Part>().enabled);
  EXPECT_EQ(scene().OfType<Part>().size(), 2u) << "templates are not the running scene's";
}

TEST_F(SceneTest, ComponentsInChildrenComeInHierarchyOrder) {
  GameObject& canvas = scene().CreateObject("Canvas");
  GameObject& first = canvas.CreateChild("first");
  GameObject& deep = first.CreateChild("deep");
  GameObject& second = canvas.CreateChild("second");
  // Parts are added in the order second, deep, first, the reverse of the order expected below, so
  // a list in creation order would fail. A parent comes before its children, and a child's whole
  // branch before the next sibling.
  second.AddComponent<Part>().tmpScale = 3;
  deep.AddComponent<Part>().tmpScale = 2;
  first.AddComponent<Part>().tmpScale = 1;
  GameObject& hidden = canvas.CreateChild("hidden");
  hidden.AddComponent<Part>().tmpScale = 4;
  hidden.SetActive(false);

  // Without an argument the inactive branch is left out; passing true below brings in the hidden
  // part as the fourth.
  auto parts = canvas.GetComponentsInChildren<Part>();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]->tmpScale, 1);
  EXPECT_EQ(parts[1]->tmpScale, 2);
  EXPECT_EQ(parts[2]->tmpScale, 3);
  EXPECT_EQ(canvas.GetComponentsInChildren<Part>(true).size(), 4u);
  EXPECT_EQ(scene().Find("Canvas/first/deep"), &deep);
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
  GameObject& parent = scene().CreateObject("p");
  GameObject& child = parent.CreateChild("c");
  parent.transform().localPosition = {0, 10, 0};
  parent.transform().localRotation = Euler(0, 90, 0);
  parent.transform().localScale = Vector3(2.0f);
  child.transform().localPosition = {1, 0, 0};
  // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about y to (0, 0, -2),
  // then moved by the parent's (0, 10, 0), giving (0, 10, -2).
  const Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 10.0f, 1e-5f);
  EXPECT_NEAR(p.z, -2.0f, 1e-5f);
  // SetPosition takes a world position, so the parent's scale, rotation and offset have to be
  // undone to get the local one.
  child.transform().SetPosition({5, 5, 5});
  EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(5, 5, 5)), 0.0f, 1e-4f);
  EXPECT_EQ(child.transform().lossyScale(), Vector3(2.0f));

  // The world pose follows every change above, however it was made.
  GameObject& grandchild = child.CreateChild("g");
  grandchild.transform().localPosition = {0, 1, 0};
  const Vector3 before = grandchild.transform().position();
  // Writes straight into a field of the parent, with no setter called, so a world pose remembered
  // from the read above must still be noticed as stale two levels down.
  parent.transform().localPosition.x += 3.0f;
  EXPECT_NEAR(grandchild.transform().position().x, before.x + 3.0f, 1e-4f);
  child.transform().localScale = Vector3(0.5f);
  // Scales multiply down the chain: 2 for the parent, 0.5 for the child and 1 for the grandchild
  // give 1.
  EXPECT_EQ(grandchild.transform().lossyScale(), Vector3(1.0f));
  parent.transform().Rotate(Vector3(0, 1, 0), 90.0f);
  // The parent's first 90 degrees and these 90 make 180. The absolute value is needed because a
  // quaternion and its negative are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(grandchild.transform().rotation(), Euler(0, 180, 0))), 1.0f, 1e-5f);
  grandchild.SetParent(nullptr);
  grandchild.transform().localPosition = {7, 8, 9};
  // With no parent the local position is the world position, so column 3 of the matrix, the
  // translation, must equal it.
  EXPECT_EQ(Vector3(grandchild.transform().localToWorldMatrix()[3]), Vector3(7, 8, 9));
  grandchild.SetParent(&parent, false);
  // Passing false keeps the local values and lets the world pose change, so the expected matrix is
  // the parent's world matrix times the local translation, rotation and scale, in that order.
  // Rotation and scale are read back from the object, as the earlier detaching may have changed
  // them.
  const Matrix4 expected = parent.transform().localToWorldMatrix() *
                           glm::translate(Matrix4(1.0f), Vector3(7, 8, 9)) *
                           glm::mat4_cast(grandchild.transform().localRotation) *
                           glm::scale(Matrix4(1.0f), grandchild.transform().localScale);
  const Matrix4 world = grandchild.transform().localToWorldMatrix();
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(glm::distance(world[c], expected[c]), 0.0f, 1e-4f) << "column " << c;
}

TEST(EulerTest, RoundTripsAnglesInDegrees) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {-90 + 360, 0, 0}, {10, 200, 350}};
  for (const Vector3& e : cases) {
    const Vector3 back = EulerAngles(Euler(e));
    // Compares the rotations and not the angles, since several triples describe one rotation: (10,
    // 200, 350) and (10, -160, -10) are the same turn.
    const Quaternion a = Euler(e), b = Euler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
}  // namespace sl
