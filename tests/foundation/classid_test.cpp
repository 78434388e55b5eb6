/*
 * Checks run-time class identity: ids, kind tests, casts, creation from an id and look-up by name.
 * A small hierarchy built with the class macros supplies the objects, and TShape, which cannot be
 * created, serves as the negative case. An id leads from a class to its factory, and the registry
 * leads from a name to an id, so the last test joins the two to build an object from a name.
 * Registered names are shared state, not tied to one test's objects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ox/classid.h"

namespace VT51 {
namespace {

// A small hierarchy as engine classes declare it: an abstract base without a factory, two creatable classes
// below it and one unrelated creatable class.
class TShape : public TOxObject
{
    OX_CLASS(TShape, TOxObject)
    virtual int Corners() const = 0;
};

class TSquare : public TShape
{
    OX_DYNAMIC_CLASS(TSquare, TShape)
    int Corners() const override { return 4; }
};

// Answers 8 corners where its base answers 4, so the creation test can tell which class was really
// built.
class TFramedSquare : public TSquare
{
    OX_DYNAMIC_CLASS(TFramedSquare, TSquare)
    int Corners() const override { return 8; }
};

class TLabel : public TOxObject
{
    OX_DYNAMIC_CLASS(TLabel, TOxObject)
};

TEST(ClassIdTest, IdIsTheFactoryOrElseTheClassIdOperation)
{
    // An id is the address of a static function turned into a number. A creatable class uses its
    // factory, so the id is enough to build an object, and an abstract one falls back on ClassId
    // itself.
    EXPECT_EQ(TSquare::ClassId(), reinterpret_cast<TClassId>(&TSquare::DynamicCreate));
    EXPECT_EQ(TShape::ClassId(), reinterpret_cast<TClassId>(&TShape::ClassId));
    EXPECT_NE(TSquare::ClassId(), TFramedSquare::ClassId());
    EXPECT_NE(TShape::ClassId(), TOxObject::ClassId());
}

TEST(ClassIdTest, IsKindOfHoldsForTheOwnIdAndEveryBase)
{
    TFramedSquare framed;
    TSquare square;
    TLabel label;
    // The relation holds upwards only: a framed square is a square, but a plain square is no
    // framed one. Id 0 matches nothing.
    struct TCase
    {
        const TOxObject* object;
        TClassId id;
        bool expected;
    } cases[] = {
        {&framed, TFramedSquare::ClassId(), true},
        {&framed, TSquare::ClassId(), true},
        {&framed, TShape::ClassId(), true},
        {&framed, TOxObject::ClassId(), true},
        {&square, TFramedSquare::ClassId(), false},
        {&square, TShape::ClassId(), true},
        {&label, TShape::ClassId(), false},
        {&label, TLabel::ClassId(), true},
        {&square, 0, false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.object->GetTypeName());
        EXPECT_EQ(c.object->IsKindOf(c.id), c.expected);
        EXPECT_EQ(c.object->_IsKindOf(c.id), c.expected);
    }
}

TEST(ClassIdTest, TypeNameComesFromTheMostDerivedClass)
{
    TFramedSquare framed;
    // The name is asked for through a base reference, so it must come from a virtual call and not
    // from the declared type.
    const TShape& shape = framed;
    EXPECT_STREQ(shape.GetTypeName(), "TFramedSquare");
}

TEST(ClassIdTest, GetCastAnswersTheObjectOrNullOnAMismatch)
{
    TSquare square;
    TOxObject* object = &square;
    EXPECT_EQ(object->GetCast<TShape>(), &square);
    EXPECT_EQ(object->GetCast<TSquare>(), &square);
    EXPECT_EQ(object->GetCast<TFramedSquare>(), nullptr);
    EXPECT_EQ(object->GetCast<TLabel>(), nullptr);
    // The static_cast gives the null a pointer type from which the template can deduce its source
    // class. Null in gives null out.
    EXPECT_EQ(oxClassCast<TSquare>(static_cast<TOxObject*>(nullptr)), nullptr);

    std::shared_ptr<TOxObject> shared = std::make_shared<TFramedSquare>();
    // The result owns the object together with the source, hence a count of 2. On a mismatch the
    // shared form answers an empty pointer.
    std::shared_ptr<TSquare> asSquare = oxClassCast<TSquare>(shared);
    ASSERT_NE(asSquare, nullptr);
    EXPECT_EQ(asSquare.use_count(), 2) << "the cast shares ownership";
    EXPECT_EQ(oxClassCast<TLabel>(shared), nullptr);
}

TEST(ClassIdTest, CreateFromIdBuildsOnlyCreatableClassesOfTheAskedKind)
{
    // The caller owns the raw pointer it gets back, so it goes straight into a unique_ptr.
    std::unique_ptr<TShape> framed(TShape::CreateFromId(TFramedSquare::ClassId()));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->Corners(), 8);

    EXPECT_EQ(TSquare::CreateFromId(TLabel::ClassId()), nullptr) << "a label is no square";
    EXPECT_EQ(TShape::CreateFromId(TShape::ClassId()), nullptr) << "no factory";
    // The id of a creatable class is a function address, so an arbitrary number must be recognised
    // as unknown before anything is called through it.
    EXPECT_EQ(TShape::CreateFromId(12345), nullptr) << "no class at all";
    EXPECT_EQ(oxClassRegistry::Create(0), nullptr);
}

TEST(ClassIdTest, RegistryFindsCreatableClassesByName)
{
    const TClassId id = TFramedSquare::ClassId();
    // The class's own name is known without a RegisterName call in this test.
    EXPECT_EQ(oxClassRegistry::FindId("TFramedSquare"), id);
    EXPECT_EQ(oxClassRegistry::FindId("NoSuchClass"), 0);

    // Adds a second name for the same id. A name keeps its first id: repeating the pair succeeds,
    // while giving the name to another class is refused.
    EXPECT_TRUE(oxClassRegistry::RegisterName("FramedSquare", id));
    EXPECT_TRUE(oxClassRegistry::RegisterName("FramedSquare", id)) << "the same name again is harmless";
    EXPECT_EQ(oxClassRegistry::FindId("FramedSquare"), id);
    EXPECT_FALSE(oxClassRegistry::RegisterName("FramedSquare", TSquare::ClassId()));
    EXPECT_FALSE(oxClassRegistry::RegisterName("Shape", TShape::ClassId())) << "nothing to create";

    std::unique_ptr<TOxObject> made(oxClassRegistry::Create(oxClassRegistry::FindId("FramedSquare")));
    ASSERT_NE(made, nullptr);
    // The object reports its class's name, not the name it was looked up by.
    EXPECT_STREQ(made->GetTypeName(), "TFramedSquare");
}

} // namespace
} // namespace VT51
