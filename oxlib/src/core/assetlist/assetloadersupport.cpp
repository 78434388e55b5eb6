// The built-in library of asset-list scripts, run in each list script's Lua state before the
// script itself. It relies on the loader's functions GetNextFile, _AddFiles, _StartAtlas and
// _EndAtlas, and uses the globals "file" and "exclude" as scratch variables.
#include "core/assetlist/assetloader_data.h"

namespace VT51 {

const char* const gassetloadersupport = R"lua(
-- Adds (or excludes) every resource name that begins with files.
function DoAddFiles(files, exclude, recurse)
    file = ""
    repeat
        file = GetNextFile(files, file, recurse)
        if file ~= "" then
            _AddFiles(file, exclude, false)
        end
    until file == ""
end

-- A trailing "*" on a mask means nothing more than the mask itself.
function CleanFiles(files)
    if string.sub(files, -1) == "*" then
        return string.sub(files, 1, -2)
    end
    return files
end

function Add(files)
    DoAddFiles(CleanFiles(files), false, false)
end

function AddTree(files)
    DoAddFiles(CleanFiles(files), false, true)
end

function Exclude(files)
    DoAddFiles(CleanFiles(files), true, false)
end

function ExcludeTree(files)
    DoAddFiles(CleanFiles(files), true, true)
end

-- An atlas group: a function that loads the table's masks into one atlas named t.name.
function AsAtlas(t)
    local name = t.name or ""
    return function()
        _StartAtlas(name)
        Load(t)
        _EndAtlas()
    end
end

-- A list element that is text: a mask, searched into sub-folders; "-" in front excludes.
function HandleMask(mask)
    exclude = false
    if string.sub(mask, 1, 1) == "-" then
        mask = string.sub(mask, 2)
        exclude = true
    end
    mask = CleanFiles(mask)
    DoAddFiles(mask, exclude, true)
end

-- Loads a list: nested lists recursively, functions called, anything else taken as a mask.
function Load(t)
    for _, item in ipairs(t) do
        if type(item) == "table" then
            Load(item)
        elseif type(item) == "function" then
            item()
        else
            HandleMask(tostring(item))
        end
    end
end
)lua";

} // namespace VT51
