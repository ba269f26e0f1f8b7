/*
 * Builds a picture record from a file's status facts, with no edits and default settings.
 */
#include "model/CPictureItem.h"

#include <filesystem>

#include "model/TextFormats.h"
#include "platform/FileFacts.h"

std::unique_ptr<CPictureItem> CPictureItem::FromFile(const std::string& path) {
    const auto facts = FileFacts::Read(path);
    if (!facts)
        return nullptr;
    auto picture = std::make_unique<CPictureItem>();
    picture->originalFile = path;
    picture->renderFile = path;
    picture->fileName = std::filesystem::path(path).filename().string();
    picture->fileTime = facts->creationTime;
    picture->fileSize = facts->size;
    // sizeText is formatted once here from the byte count; fileSize keeps the raw value.
    picture->sizeText = SizeText(facts->size);
    picture->typeName = facts->typeName;
    return picture;
}
