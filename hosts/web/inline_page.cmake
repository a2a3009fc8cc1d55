# Makes the single page: index.html with the page's scripts and the program's
# script (its wasm embedded) written into it, so that one file holds everything.
# What only the served site has (the manifest, the service worker, which a page
# opened from disk cannot use) lies between <!-- site only --> and
# <!-- end of site only --> and is left out.
# cmake -DPAGE=... -DPAGE_DIR=... -DPROGRAM_SCRIPT=... -DOUTPUT=... -P inline_page.cmake
file(READ ${PAGE} page)

set(site_only_begin "<!-- site only -->")
set(site_only_end "<!-- end of site only -->")
string(FIND "${page}" "${site_only_begin}" begin)
string(FIND "${page}" "${site_only_end}" end)
if(NOT begin EQUAL -1)
  if(end LESS begin)
    message(FATAL_ERROR "${PAGE} opens a site-only part and never closes it")
  endif()
  string(LENGTH "${site_only_end}" end_length)
  math(EXPR after "${end} + ${end_length}")
  string(SUBSTRING "${page}" 0 ${begin} head)
  string(SUBSTRING "${page}" ${after} -1 tail)
  set(page "${head}${tail}")
endif()

set(program_tag "<script src=\"zorvatika.js\"></script>")
string(FIND "${page}" "${program_tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${program_tag}")
endif()

# Every other script of the page comes from PAGE_DIR.
string(REGEX MATCHALL "<script src=\"[A-Za-z0-9_.-]+\"></script>" tags "${page}")
foreach(tag ${tags})
  string(REGEX REPLACE "<script src=\"([^\"]+)\"></script>" "\\1" name "${tag}")
  if(name STREQUAL "zorvatika.js")
    set(source ${PROGRAM_SCRIPT})
  else()
    set(source ${PAGE_DIR}/${name})
  endif()
  file(READ ${source} script)
  # Inside a script element the text "</script" would end it early.
  string(REPLACE "</script" "<\\/script" script "${script}")
  string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
