#include <gmock/gmock.h>

#include "core/TransformUtil.h"
#include "core/linker/CodeLinkerObject.h"
#include "core/linker/CodeLinkerUtil.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using testing::ElementsAre;

/// "Root" with a child for each letter.
Ref<Node> Family(std::string_view letters) {
    const Ref<Node> root = Node::Create("Root");
    for (const char letter : letters) Node::Create({letter}, root);
    return root;
}

std::string ActiveChildren(const Ref<Node>& parent) {
    std::string names;
    for (const Ref<Node>& child : parent->Children()) names += child->IsActive() ? child->Name() : "";
    return names;
}

LayoutRect& Box(Vec2 centre, Vec2 size, Ref<Node> parent = {}) {
    LayoutRect& box = *Node::Create("Box", parent)->Add<LayoutRect>();
    box.SetAnchoredPosition(centre);
    box.SetSize(size);
    return box;
}

class RemovingChildren : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(PlayingOrNot, RemovingChildren, testing::Bool());

TEST_P(RemovingChildren, DestroysExactlyThoseAskedFor) {
    TestGame game({.system = {.isPlaying = GetParam()}});
    const Ref<Node> emptied = Family("abcde"), thinned = Family("abcde");
    const auto removed = emptied->Children();

    TransformUtil::RemoveAllChildren(nullptr);
    TransformUtil::RemoveAllChildren(emptied);
    TransformUtil::RemoveAllChildrenExcept(thinned, thinned->Find("c"));
    EXPECT_EQ(emptied->ChildCount(), 0);
    EXPECT_EQ(ActiveChildren(thinned), GetParam() ? "abcde" : "c");

    game.Step();
    EXPECT_THAT(removed, testing::Each(testing::IsFalse()));
    EXPECT_EQ(ActiveChildren(thinned), "c");
}

TEST(TransformUtil, SwitchesAndFindsChildren) {
    TestGame game;
    const Ref<Node> root = Family("abca");
    TransformUtil::HideAllChildren(root);
    EXPECT_EQ(ActiveChildren(root), "");
    TransformUtil::SetChildSolo(root, "a");
    EXPECT_EQ(ActiveChildren(root), "aa");

    const Ref<Node> leaf = Node::Create("Leaf", root->Find("b"));
    EXPECT_EQ(TransformUtil::GetPath(leaf), "Root/b/Leaf");
    EXPECT_EQ(TransformUtil::GetPath(nullptr), "");
    EXPECT_EQ(TransformUtil::GetRootParent(leaf), root);

    root->Find("c")->SetLayer(1);
    EXPECT_EQ(TransformUtil::GetSubTransformByLayer(root, "UI"), root->Find("c"));
    EXPECT_FALSE(TransformUtil::GetSubTransformByLayer(root, "Undefined"));
}

TEST(TransformUtil, FacesByTheSignOfTheScale) {
    TestGame game;
    const Ref<Node> node = Node::Create("Hero");
    node->SetLocalScale({2, 3, 5});
    TransformUtil::FaceTo(std::vector<Ref<Node>>{node, nullptr, node}, true);
    EXPECT_EQ(node->LocalScale(), Vec3(-2, 3, 1));
    TransformUtil::FaceTo(node, false);
    EXPECT_EQ(node->LocalScale(), Vec3(2, 3, 1));
}

TEST(TransformUtil, ComparesRectanglesInWorldSpace) {
    TestGame game;
    const LayoutRect& base = Box({0, 0}, {10, 10});
    const LayoutRect& above = Box({0, 9}, {4, 4});
    const LayoutRect& aside = Box({50, 0}, {10, 10});
    EXPECT_FALSE(TransformUtil::IsRectVerticalInsect(base, 0, above, 1));
    EXPECT_FALSE(TransformUtil::IsRectVerticalInsect(above, 1, base, 0));

    above.GetNode().SetLocalScale({2, 2, 1});  // From 5 to 13: it touches.
    EXPECT_EQ(TransformUtil::TransformRect(above, {1, 1, 2, 3}), (Rect{2, 11, 4, 6}));
    EXPECT_TRUE(TransformUtil::IsRectVerticalInsect(base, 0, above, 0));
    EXPECT_TRUE(TransformUtil::IsTransformRectOverlap(base, above));
    EXPECT_FALSE(TransformUtil::IsTransformRectOverlap(base, aside));

    EXPECT_TRUE(TransformUtil::IsRectVerticalContains(base, 0, aside, 0));
    EXPECT_TRUE(TransformUtil::IsRectVerticalContains(base, 10, above, 1));
    EXPECT_FALSE(TransformUtil::IsRectVerticalContains(base, 9, above, 1));
}

TEST(TransformUtil, MovesAPivotWithoutMovingTheRectangle) {
    TestGame game;
    LayoutRect& parent = Box({30, 40}, {100, 100});
    parent.GetNode().SetLocalScale({2, 4, 1});
    LayoutRect& box = Box({5, -6}, {20, 8}, parent.GetNode());
    box.GetNode().SetLocalScale({0.5f, 2, 1});
    const Bounds before = TransformUtil::RectTransformToWorld(box);

    TransformUtil::SetPivotKeepRectStay(box, 0, 1);
    EXPECT_EQ(box.Pivot(), Vec2(0, 1));
    EXPECT_EQ(TransformUtil::RectTransformToWorld(box), before);
    EXPECT_THAT([&] { TransformUtil::SetPivotKeepRectStay(parent, 0, 0); }, Fails<InvalidOperationError>());
}

TEST(CodeLinker, FindsByPathOrSaysWhatIsMissing) {
    TestGame game;
    const Ref<Node> root = Family("aa");
    const Ref<Node> title = Node::Create("Title", root->Child(0));
    root->Child(0).SetActive(false);

    EXPECT_EQ(CodeLinkerUtil::FindByPath(root, "a/Title"), title);
    EXPECT_EQ(CodeLinkerUtil::FindByPath(root, ""), root);
    EXPECT_FALSE(CodeLinkerUtil::FindByPath(root, "a/Gone", true));
    EXPECT_FALSE(CodeLinkerUtil::FindByPath(nullptr, "a", true));
    EXPECT_THAT([&] { CodeLinkerUtil::FindByPath(root, "a/Gone"); },
                Fails("path: a/Gone not found in tranform: Root"));
    EXPECT_THAT([] { CodeLinkerUtil::FindByPath(nullptr, ""); }, Fails("params tran can't be null"));
}

TEST(CodeLinker, CollectsOnlyTheTopmostActiveMarkers) {
    TestGame game;
    const Ref<Node> root = Family("abc");
    const auto mark = [](Ref<Node> parent) {
        return Node::Create("Marked", parent)->Add<CodeLinkerObject>();
    };
    const auto outer = mark(root->Find("a")), last = mark(root->Find("c"));
    mark(outer->GetNode());
    mark(root->Find("b"));
    root->Find("b")->SetActive(false);

    const auto collect = CodeLinkerUtil::GetComponentsInChildrenNoRescure<CodeLinkerObject>;
    EXPECT_THAT(collect(root), ElementsAre(outer, last));
    EXPECT_THAT(collect(outer->GetNode()), ElementsAre(outer));
}

}  // namespace
}  // namespace overture::test
