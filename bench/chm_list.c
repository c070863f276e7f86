/* Lists every file of a compiled book as libmspack reads it (from the
 * header's first listing chunk to its last), one name a line; the book
 * benchmark compares this with chmlib's enum_chmLib and the pages on disk. */
#include <mspack.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: chm_list BOOK.chm\n");
        return 2;
    }
    struct mschm_decompressor* chmd = mspack_create_chm_decompressor(NULL);
    struct mschmd_header* chm = chmd ? chmd->open(chmd, argv[1]) : NULL;
    if (chm == NULL) {
        fprintf(stderr, "libmspack cannot open %s\n", argv[1]);
        return 1;
    }
    for (struct mschmd_file* file = chm->files; file != NULL; file = file->next)
        printf("%s\n", file->filename);
    chmd->close(chmd, chm);
    mspack_destroy_chm_decompressor(chmd);
    return 0;
}
