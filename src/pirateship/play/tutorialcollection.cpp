/*
 * Turns a table of names and maker functions into one long-lived object per tutorial, and hands
 * these out by name. The constructor runs every maker; GetTutorial then finds the object, looks up
 * the XML element of the same name and passes it to Init. The collection keeps ownership, so a
 * returned pointer is valid only as long as the collection lives.
 */
#include "pirateship/play/tutorialcollection.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/play/tutorial_car.h"
#include "pirateship/play/tutorial_celebrity.h"
#include "pirateship/play/tutorial_coffee.h"
#include "pirateship/play/tutorial_cola.h"
#include "pirateship/play/tutorial_complex_dish.h"
#include "pirateship/play/tutorial_day_dish.h"
#include "pirateship/play/tutorial_dessert.h"
#include "pirateship/play/tutorial_general.h"
#include "pirateship/play/tutorial_news.h"
#include "pirateship/play/tutorial_sauce.h"
#include "pirateship/play/tutorial_senior.h"
#include "pirateship/play/tutorial_shop.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

using TClass = TPSTutorialCollection::TTutorialClass;

// One line per tutorial name: the class that runs it.
constexpr TClass kWorldClasses[] = {
    {"general", &TPSTutorialCollection::Make<TPSTutorial_General>},
    {"shop", &TPSTutorialCollection::Make<TPSTutorial_Shop>},
    {"dessert", &TPSTutorialCollection::Make<TPSTutorial_Dessert>},
    {"objects", &TPSTutorialCollection::Make<TPSTutorial_Coffee>},
    {"celebrity", &TPSTutorialCollection::Make<TPSTutorial_Celebrity>},
    {"car", &TPSTutorialCollection::Make<TPSTutorial_Car>},
    {"cola", &TPSTutorialCollection::Make<TPSTutorial_Cola>},
    {"day_dish", &TPSTutorialCollection::Make<TPSTutorial_DayDish>},
    {"sauce", &TPSTutorialCollection::Make<TPSTutorial_Sauce>},
    {"complex_dish", &TPSTutorialCollection::Make<TPSTutorial_ComplexDish>},
    {"senior", &TPSTutorialCollection::Make<TPSTutorial_Senior>},
    {"news", &TPSTutorialCollection::Make<TPSTutorial_News>},
};

} // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const TClass> TPSTutorialCollection::WorldClasses()
{
    return kWorldClasses;
}

// Nothing is cached here: each call asks the resource manager for the file again.
const TiXmlElement* TPSTutorialCollection::TutorialsElement()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* file = resources ? resources->GetXml(kTutorialFile) : nullptr;
    return xmlattr::ChildElement(file ? file->RootElement() : nullptr, "tutorials");
}

TPSTutorialCollection::TPSTutorialCollection(std::span<const TTutorialClass> classes)
{
    mTutorials.reserve(classes.size());
    // If a table repeats a name, both objects are made, but Find only ever reaches the first.
    for (const TTutorialClass& tutorialClass : classes)
        mTutorials.emplace_back(str(tutorialClass.name), tutorialClass.make());
}

// Searches in table order and leaves the tutorial untouched, so its frames stay where they are;
// GetTutorial is the call that restarts it.
TPSTutorial* TPSTutorialCollection::Find(const str& name) const
{
    for (const auto& [tutorialName, tutorial] : mTutorials)
        if (tutorialName == name)
            return tutorial.get();
    return nullptr;
}

// The two failures differ: an unknown name gives null, while a known name without an element still
// gives its object. A caller must therefore check for data as well as for null.
TPSTutorial* TPSTutorialCollection::GetTutorial(const str& name)
{
    TPSTutorial* tutorial = Find(name);
    if (!tutorial)
    {
        oxWriteDbg(str::getFormatted("TPSTutorialCollection: no tutorial is named \"%s\"", name));
        return nullptr;
    }
    const TiXmlElement* element = xmlattr::ChildElement(TutorialsElement(), name.get_utf8());
    if (!element)
        oxWriteDbg(str::getFormatted("TPSTutorialCollection: %s has no tutorial \"%s\"", kTutorialFile, name));
    // Runs even with a null element, so that the object does not carry on with what an earlier
    // request loaded.
    tutorial->Init(element);
    return tutorial;
}
