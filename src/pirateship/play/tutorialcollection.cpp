#include "pirateship/play/tutorialcollection.h"

#include "pirateship/play/tutorial_general.h"

#include "ox/oxos.h"
#include "pirateship/play/tutorial_car.h"
#include "pirateship/play/tutorial_celebrity.h"
#include "pirateship/play/tutorial_coffee.h"
#include "pirateship/play/tutorial_cola.h"
#include "pirateship/play/tutorial_dessert.h"
#include "ox/xml.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

using TClass = TPSTutorialCollection::sTutorialClass;

// One line per tutorial name. Until their step machines are written the tutorials are plain
// TPSTutorials: they start, count their frame time and wait on frame 0.
constexpr TClass kWorldClasses[] = {
    {"general", &TPSTutorialCollection::Make<TPSTutorial_General>},
    {"shop", &TPSTutorialCollection::Make<TPSTutorial>},
    {"dessert", &TPSTutorialCollection::Make<TPSTutorial_Dessert>},
    {"objects", &TPSTutorialCollection::Make<TPSTutorial_Coffee>},
    {"celebrity", &TPSTutorialCollection::Make<TPSTutorial_Celebrity>},
    {"car", &TPSTutorialCollection::Make<TPSTutorial_Car>},
    {"cola", &TPSTutorialCollection::Make<TPSTutorial_Cola>},
    {"day_dish", &TPSTutorialCollection::Make<TPSTutorial>},
    {"sauce", &TPSTutorialCollection::Make<TPSTutorial>},
    {"complex_dish", &TPSTutorialCollection::Make<TPSTutorial>},
    {"senior", &TPSTutorialCollection::Make<TPSTutorial>},
};

} // namespace

std::span<const TClass> TPSTutorialCollection::WorldClasses()
{
    return kWorldClasses;
}

const TiXmlElement* TPSTutorialCollection::TutorialsElement()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* file = resources ? resources->GetXml(kTutorialFile) : nullptr;
    return xmlattr::ChildElement(file ? file->RootElement() : nullptr, "tutorials");
}

TPSTutorialCollection::TPSTutorialCollection(std::span<const sTutorialClass> classes)
{
    mTutorials.reserve(classes.size());
    for (const sTutorialClass& tutorialClass : classes)
        mTutorials.emplace_back(str(tutorialClass.name), tutorialClass.make());
}

TPSTutorial* TPSTutorialCollection::Find(const str& name) const
{
    for (const auto& [tutorialName, tutorial] : mTutorials)
        if (tutorialName == name)
            return tutorial.get();
    return nullptr;
}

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
    tutorial->Init(element);
    return tutorial;
}
