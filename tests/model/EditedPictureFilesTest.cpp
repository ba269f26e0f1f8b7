/*
 * Checks how EditedPictureFiles names the edited copy of a picture, looks for a stem among a
 * folder's files, and copies edits while keeping their derived types and fields.
 */
#include <gtest/gtest.h>

#include "model/CCropEdit.h"
#include "model/CTextEdit.h"
#include "model/EditedPictureFiles.h"
#include "support/TempFolder.h"

TEST(EditedPictureFiles, TheStemDropsFourCharactersFromTheFirstDot) {
    // Stem removes the four characters starting at the first dot, whatever the extension:
    // "photo.jpeg" loses ".jpe" and keeps "photog", and "a.b.c.png" loses ".b.c" and keeps
    // "a.png"; a name without a dot stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"/photos/photo.jpg", "photo"},   {"/photos/photo.jpeg", "photog"}, {"/photos/a.b.c.png", "a.png"},
        {"/photos/no extension", "no extension"}, {"photo.bmp", "photo"},
    };
    for (const auto& [path, stem] : cases)
        EXPECT_EQ(EditedPictureFiles::Stem(path), stem) << path;
    // The edited bitmap lives in the project's temp folder, named by the stem with a .bmp ending.
    EXPECT_EQ(EditedPictureFiles::EditedBitmapPath("/work/Project_1", "/photos/photo.jpeg"),
              "/work/Project_1/temp/photog.bmp");
}

TEST(EditedPictureFiles, AFolderHoldsAStemWhenAnyOfItsFilesHasIt) {
    TempFolder folder;
    folder.Write("photo.jpg", "turned by the editor page");
    folder.Write("sub/other.bmp", "in a subfolder");
    // Only files directly in the folder count: "other" sits in a subfolder, and a missing folder
    // holds nothing.
    EXPECT_TRUE(EditedPictureFiles::FolderHoldsStem(folder.Path().string(), "photo"));
    EXPECT_FALSE(EditedPictureFiles::FolderHoldsStem(folder.Path().string(), "other"));
    EXPECT_FALSE(EditedPictureFiles::FolderHoldsStem(folder / "missing", "photo"));
}

TEST(EditedPictureFiles, CopiesKeepEveryKindAndItsPayload) {
    CCropEdit crop;
    crop.left = 1;
    crop.bottom = 4;
    CTextEdit text;
    text.text = "Hello";
    text.fontOutline = 1;
    const auto cropCopy = EditedPictureFiles::CopyEdit(crop);
    const auto textCopy = EditedPictureFiles::CopyEdit(text);
    const auto turnCopy = EditedPictureFiles::CopyEdit(CPictureEdit(EDIT_ROTATE180));
    // The static casts rely on CopyEdit returning the same derived type it was given, with its
    // fields copied.
    EXPECT_EQ(static_cast<const CCropEdit&>(*cropCopy).bottom, 4);
    EXPECT_EQ(static_cast<const CTextEdit&>(*textCopy).text, "Hello");
    EXPECT_EQ(static_cast<const CTextEdit&>(*textCopy).fontOutline, 1);
    EXPECT_EQ(turnCopy->kind, EDIT_ROTATE180);
}
