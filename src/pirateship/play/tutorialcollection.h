// TPSTutorialCollection: the pirate ship's tutorials, one object of each class, made when the
// collection is made and reused for the life of it. GetTutorial hands out the tutorial the level
// names, (re)started from its element of "config/levels/version1/tutorial.xml".
//
//   TPSTutorialCollection tutorials;
//   if (TPSTutorial* tutorial = tutorials.GetTutorial("cola"); tutorial && tutorial->HasData()) ...
//
// The class of each name is one line of the table in tutorialcollection.cpp; a tutorial written
// as a class of its own replaces TPSTutorial on its line. A collection may also be made from a
// table of its own (a tool or a test with its own tutorial classes).
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "ox/str.h"
#include "pirateship/play/tutorial.h"

namespace VT51 {
class TiXmlElement;
}

class TPSTutorialCollection
{
public:
    static constexpr const char* kTutorialFile = "config/levels/version1/tutorial.xml";

    using TMaker = std::unique_ptr<TPSTutorial> (*)();
    struct TTutorialClass
    {
        const char* name;
        TMaker make;
    };
    template <class TTutorial>
    static std::unique_ptr<TPSTutorial> Make()
    {
        return std::make_unique<TTutorial>();
    }

    // The pirate ship's eleven tutorials, by name.
    static std::span<const TTutorialClass> WorldClasses();
    // The tutorial file's "tutorials" element (every tutorial's element and the "levels" table
    // naming the tutorial of story levels 1 to 8), or null.
    static const VT51::TiXmlElement* TutorialsElement();

    explicit TPSTutorialCollection(std::span<const TTutorialClass> classes = WorldClasses());

    // The tutorial of that name, its frames back to 0 and its element (null, with a debug line,
    // when the file has none) read anew; the same object for every request of the name. Null,
    // with a debug line, for a name without a class.
    TPSTutorial* GetTutorial(const VT51::str& name);
    // The tutorial of that name as it is, or null.
    TPSTutorial* Find(const VT51::str& name) const;

private:
    std::vector<std::pair<VT51::str, std::unique_ptr<TPSTutorial>>> mTutorials;
};
